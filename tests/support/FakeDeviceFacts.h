/*
 * Overrides each DeviceFacts query to return a public field, so a test changes one fact by
 * assigning that field before the code under test reads it; the defaults describe a phone on Wi-Fi
 * with a SIM, and only the bundle identifier and app version are fixed.
 */
#pragma once

#include "net/DeviceFacts.h"

// Device facts fixed by a test: a phone on Wi-Fi with a SIM, unless a test changes a field.
struct FakeDeviceFacts : DeviceFacts {
    // Set to std::nullopt to make dieIdentifier() report no value.
    std::optional<std::string> die = "DIE-0001";
    std::string advertising = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    std::optional<HardwareAddress> address = HardwareAddress{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
    std::string system = "6.1.0";
    std::string machine = "x86_64";
    bool jailbreak = false;
    std::string countryCode = "460";
    std::string carrier = "中国移动";
    // Empty by default, so radioTechnology() returns an empty string unless a test sets it.
    std::string radio;
    std::string locale = "zh_CN";
    std::optional<std::vector<std::string>> interfaces = std::vector<std::string>{"lo", "eth0"};
    std::optional<WifiNetwork> wifi = WifiNetwork{"home", "a0:b1:c2:d3:e4:f5"};
    // Wi-Fi here goes with the network in `wifi`; a test that changes one may need to change the
    // other to stay consistent.
    Reachability reach = Reachability::wifi;

    std::optional<std::string> dieIdentifier() const override { return die; }
    std::string advertisingIdentifier() const override { return advertising; }
    std::optional<HardwareAddress> hardwareAddress() const override { return address; }
    std::string systemVersion() const override { return system; }
    std::string machineName() const override { return machine; }
    bool jailbreakSignFound() const override { return jailbreak; }
    std::string mobileCountryCode() const override { return countryCode; }
    std::string carrierName() const override { return carrier; }
    std::string radioTechnology() const override { return radio; }
    std::string localeName() const override { return locale; }
    std::optional<std::vector<std::string>> interfaceNames() const override { return interfaces; }
    std::optional<WifiNetwork> wifiNetwork() const override { return wifi; }
    Reachability reachability() const override { return reach; }
    // No field backs these two, so a test cannot change the bundle identifier or the app version.
    std::string bundleIdentifier() const override { return "com.lumo.vantra"; }
    std::string appVersion() const override { return "1.0.0"; }
};
