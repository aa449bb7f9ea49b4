#pragma once

#include "net/SignedRequest.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The device fingerprint of one request, read once so that the query and the signature carry the
// same values. Keys are the query keys ("udid", "idfa", "mac", "osversion", "device_type",
// "yueyu", "phonecard", "vpn", "carriername", "networktype", "routername", "routermac") and
// "apn_token" (the stored push token, "" when none).
class DeviceQuery {
public:
    // The short run of most requests: udid, idfa, device_type, yueyu, phonecard, carriername, vpn,
    // routername, routermac, networktype, osversion.
    static const std::vector<std::string_view>& shortRun();
    // The run of the sign-in requests: udid, idfa, apn_token, device_type, yueyu, phonecard,
    // carriername, vpn, routername, routermac, networktype, mac, osversion.
    static const std::vector<std::string_view>& longRun();

    const std::string& operator[](std::string_view key);
    // The keys with their values, in the given order.
    Query query(const std::vector<std::string_view>& keys);

private:
    std::map<std::string, std::string, std::less<>> values_;
};
