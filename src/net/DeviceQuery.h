#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The device fingerprint of one request, read once so that the query and the signature carry the
// same values. It fills the keys "udid", "idfa", "mac", "osversion", "device_type", "yueyu",
// "phonecard", "vpn", "carriername", "networktype", "routername", "routermac" (TYDeviceInfo) and
// "apn_token" (the stored push token, "" when none); SignedRequest asks it for them.
class DeviceQuery {
public:
    static bool fills(std::string_view key);

    // The value under one of the keys it fills; "" for any other.
    const std::string& operator[](std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> values_;
};
