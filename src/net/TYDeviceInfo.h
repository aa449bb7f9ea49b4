#pragma once

#include "net/DeviceFacts.h"

#include <memory>
#include <string>
#include <string_view>

// The device fingerprint table: fifteen facts, each a text, read afresh on every call.
// Fetch the one table through TYDeviceInfoCenter::sharedDeviceInfo().
class TYDeviceInfo {
public:
    explicit TYDeviceInfo(std::shared_ptr<const DeviceFacts> facts);

    // Tests install their own facts.
    void setFacts(std::shared_ptr<const DeviceFacts> facts);
    const DeviceFacts& facts() const { return *facts_; }

    std::string udid() const;        // md5 of the hardware identifier's text, "(null)" when none
    std::string idfa() const;        // advertising identifier, uppercase UUID
    std::string macAddress() const;  // 12 uppercase hex digits, "" when unavailable
    std::string osVersion() const;
    std::string deviceType() const;   // machine name, "" when it is not valid UTF-8
    std::string jailbroken() const;   // "1" / "0"
    std::string simInserted() const;  // "1" / "0"
    std::string localeName() const;
    std::string vpnActive() const;  // "1" when an interface name holds "tap", "tun" or "ppp"
    std::string carrierName() const;
    std::string networkType() const;  // stored netWorkStatus, "wifi" when missing or empty
    std::string routerName() const;   // Wi-Fi name without "&", "+", "'"
    std::string routerMac() const;
    std::string bundleIdentifier() const;
    std::string appVersion() const;

    // The fact sent under a query key ("udid", "idfa", "mac", "osversion", "device_type", "yueyu",
    // "phonecard", "vpn", "carriername", "networktype", "routername", "routermac"); "" for others.
    std::string valueForQueryKey(std::string_view key) const;
    static bool isQueryKey(std::string_view key);

private:
    std::shared_ptr<const DeviceFacts> facts_;
};
