/*
 * Checks that LinuxDeviceFacts reads interfaces through the injected reader at most once per
 * refresh interval, with the hardware address and the names served from one cached read. It also
 * checks that the default reader finds loopback. The manual clock from ManualClockTest moves time,
 * so the refresh boundary is hit exactly.
 */
#include "net/LinuxDeviceFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ManualClockTest.h"

using LinuxDeviceFactsTest = ManualClockTest;

TEST_F(LinuxDeviceFactsTest, InterfacesAreReadOncePerRefreshIntervalNotPerRequest) {
    int reads = 0;
    LinuxDeviceFacts facts([&] {
        ++reads;
        LinuxDeviceFacts::Interfaces interfaces;
        // The last byte records which read produced the address, so a cached value shows 1 and a
        // fresh read shows 2.
        interfaces.hardwareAddress = DeviceFacts::HardwareAddress{0, 1, 2, 3, 4, static_cast<unsigned char>(reads)};
        interfaces.names = std::vector<std::string>{"lo", reads == 1 ? "eth0" : "tun0"};
        return interfaces;
    });
    // A request reads both, many requests follow one another.
    for (int request = 0; request < 50; ++request) {
        EXPECT_EQ((*facts.hardwareAddress())[5], 1);
        EXPECT_EQ(facts.interfaceNames()->back(), "eth0");
    }
    EXPECT_EQ(reads, 1);

    // One second short of the interval the first read is still served; the next second crosses the
    // interval.
    kit::Clock::advance(LinuxDeviceFacts::interfaceRefreshSeconds - 1);
    EXPECT_EQ(facts.interfaceNames()->back(), "eth0");
    kit::Clock::advance(1);
    EXPECT_EQ(facts.interfaceNames()->back(), "tun0") << "a new interface shows after the refresh interval";
    EXPECT_EQ((*facts.hardwareAddress())[5], 2);
    EXPECT_EQ(reads, 2);
}

TEST(LinuxDeviceFacts, TheSystemsInterfacesIncludeLoopback) {
    auto names = LinuxDeviceFacts().interfaceNames();
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(std::find(names->begin(), names->end(), "lo"), names->end());
}
