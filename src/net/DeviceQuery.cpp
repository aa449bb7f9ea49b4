/*
 * Fills a request's query values lazily. fills tells which keys it can answer; operator[] looks
 * each key up once, from the stored push token or the device info center, and keeps it for later
 * calls.
 */
#include "net/DeviceQuery.h"

#include "net/TYDeviceInfoCenter.h"

#include "kit/foundation/UserDefaults.h"

bool DeviceQuery::fills(std::string_view key) { return key == "apn_token" || TYDeviceInfo::isQueryKey(key); }

const std::string& DeviceQuery::operator[](std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) return found->second;
    // Every key other than "apn_token" goes to the device info center, so callers check fills
    // first.
    std::string value = key == "apn_token" ? kit::UserDefaults::standard().string("apnsToken")
                                           : TYDeviceInfoCenter::sharedDeviceInfo().valueForQueryKey(key);
    return values_.emplace(std::string(key), std::move(value)).first->second;
}
