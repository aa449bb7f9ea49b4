/*
 * Tests the string slots of the shared TYDeviceInfo, which format the device facts held by
 * RequestTestFixture's facts object, and tests DeviceQuery, which fills the fingerprint query
 * keys. Each test changes facts or UserDefaults and then reads the slots again. The slots must
 * therefore reflect the current facts on each call, not values captured earlier.
 */
#include "net/DeviceQuery.h"
#include "net/TYDeviceInfoCenter.h"
#include "net/TYSignUtil.h"

#include "support/RequestTestFixture.h"

#include "kit/foundation/UserDefaults.h"

namespace {

class TYDeviceInfoTest : public RequestTestFixture {
protected:
    // Returns the same shared instance on every call; changes to the fixture's facts show through
    // it.
    TYDeviceInfo& info() { return TYDeviceInfoCenter::sharedDeviceInfo(); }
};

TEST_F(TYDeviceInfoTest, SlotsFormatTheMachineFacts) {
    EXPECT_EQ(info().udid(), TYSignUtil::md5String("DIE-0001"));
    EXPECT_EQ(info().macAddress(), "0A1B2C3D4E5F");
    EXPECT_EQ(info().simInserted(), "1");
    EXPECT_EQ(info().jailbroken(), "0");
    EXPECT_EQ(info().routerMac(), "a0:b1:c2:d3:e4:f5");

    // With the die, address, country code and Wi-Fi removed, and a machine name that is not valid
    // UTF-8, each slot must fall back to a default rather than fail.
    facts->die.reset();
    facts->address.reset();
    facts->countryCode.clear();
    facts->wifi.reset();
    facts->machine = "\xff\xfe";
    EXPECT_EQ(info().udid(), TYSignUtil::md5String("(null)"));  // same on every such machine
    EXPECT_EQ(info().macAddress(), "");
    EXPECT_EQ(info().simInserted(), "0");
    EXPECT_EQ(info().routerName(), "");
    EXPECT_EQ(info().routerMac(), "");
    EXPECT_EQ(info().deviceType(), "");
}

TEST_F(TYDeviceInfoTest, RouterNameDropsQueryBreakingCharacters) {
    facts->wifi = DeviceFacts::WifiNetwork{"Tom's A&B+C", "x"};
    EXPECT_EQ(info().routerName(), "Toms ABC");
}

TEST_F(TYDeviceInfoTest, VpnIsSeenInAnyInterfaceNameHoldingTunTapOrPpp) {
    struct Case {
        std::optional<std::vector<std::string>> names;
        const char* vpn;
    };
    const Case cases[] = {
        {std::vector<std::string>{"lo", "eth0"}, "0"}, {std::vector<std::string>{"lo", "tun0"}, "1"},
        {std::vector<std::string>{"utun3"}, "1"},      {std::vector<std::string>{"tap1"}, "1"},
        {std::vector<std::string>{"ppp0"}, "1"},       {std::nullopt, "0"},  // an unreadable list
    };
    for (const auto& c : cases) {
        facts->interfaces = c.names;
        EXPECT_EQ(info().vpnActive(), c.vpn);
    }
}

TEST_F(TYDeviceInfoTest, NetworkTypeFallsBackToWifi) {
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(info().networkType(), "wifi");
    // A non-empty stored status is used as given, even notnetwork; only an empty or absent one
    // falls back to wifi.
    defaults.set("netWorkStatus", "4G");
    EXPECT_EQ(info().networkType(), "4G");
    defaults.set("netWorkStatus", "");
    EXPECT_EQ(info().networkType(), "wifi");
    defaults.set("netWorkStatus", "notnetwork");
    EXPECT_EQ(info().networkType(), "notnetwork");
}

TEST_F(TYDeviceInfoTest, DeviceQueryFillsTheFingerprintKeysAndThePushTokenOnly) {
    kit::UserDefaults::standard().set("apnsToken", "tok");
    DeviceQuery device;
    for (const char* key : {"udid", "idfa", "device_type", "yueyu", "phonecard", "carriername", "vpn", "routername",
                            "routermac", "networktype", "osversion", "mac", "apn_token"})
        EXPECT_TRUE(DeviceQuery::fills(key)) << key;
    // Keys outside the fingerprint set, including the empty key, are not filled by DeviceQuery.
    for (const char* key : {"u_id", "version", "PIN", ""}) EXPECT_FALSE(DeviceQuery::fills(key)) << key;
    EXPECT_EQ(device["carriername"], "中国移动");
    EXPECT_EQ(device["apn_token"], "tok");
}

}  // namespace
