#include "net/DeviceQuery.h"

#include "net/TYDeviceInfoCenter.h"

#include "kit/foundation/UserDefaults.h"

const std::vector<std::string_view>& DeviceQuery::shortRun() {
    static const std::vector<std::string_view> keys = {"udid",      "idfa",        "device_type", "yueyu",
                                                       "phonecard", "carriername", "vpn",         "routername",
                                                       "routermac", "networktype", "osversion"};
    return keys;
}

const std::vector<std::string_view>& DeviceQuery::longRun() {
    static const std::vector<std::string_view> keys = {
        "udid", "idfa",       "apn_token", "device_type", "yueyu", "phonecard", "carriername",
        "vpn",  "routername", "routermac", "networktype", "mac",   "osversion"};
    return keys;
}

const std::string& DeviceQuery::operator[](std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    std::string value = key == "apn_token" ? kit::UserDefaults::standard().string("apnsToken")
                                           : TYDeviceInfoCenter::sharedDeviceInfo().valueForQueryKey(key);
    return values_.emplace(std::string(key), std::move(value)).first->second;
}

Query DeviceQuery::query(const std::vector<std::string_view>& keys) {
    Query pairs;
    for (auto key : keys) pairs.emplace_back(std::string(key), (*this)[key]);
    return pairs;
}
