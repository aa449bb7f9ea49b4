/*
 * Computes each fingerprint fact on demand from the installed DeviceFacts, with no caching, and
 * formats it as text. querySlots maps the wire key names to member pointers, so valueForQueryKey
 * and isQueryKey share one lookup. networkType is the only fact read from the stored netWorkStatus
 * rather than from the facts.
 */
#include "net/TYDeviceInfo.h"

#include "net/TYSignUtil.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/Utf8Bytes.h"

#include <algorithm>
#include <utility>

namespace {

const char* flag(bool on) { return on ? "1" : "0"; }

}  // namespace

TYDeviceInfo::TYDeviceInfo(std::shared_ptr<const DeviceFacts> facts) : facts_(std::move(facts)) {}

void TYDeviceInfo::setFacts(std::shared_ptr<const DeviceFacts> facts) { facts_ = std::move(facts); }

// A missing identifier is hashed as the text "(null)", so every such device gets the same md5.
std::string TYDeviceInfo::udid() const { return TYSignUtil::md5String(facts_->dieIdentifier().value_or("(null)")); }

std::string TYDeviceInfo::idfa() const { return facts_->advertisingIdentifier(); }

// Each byte becomes two uppercase hex digits, high nibble first: the bytes 0x0A 0xFF give "0AFF".
std::string TYDeviceInfo::macAddress() const {
    auto address = facts_->hardwareAddress();
    if (!address) return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : *address) {
        text += hex[byte >> 4];
        text += hex[byte & 0x0F];
    }
    return text;
}

std::string TYDeviceInfo::osVersion() const { return facts_->systemVersion(); }

std::string TYDeviceInfo::deviceType() const {
    std::string machine = facts_->machineName();
    return kit::isValidUtf8(machine) ? machine : std::string();
}

std::string TYDeviceInfo::jailbroken() const { return flag(facts_->jailbreakSignFound()); }

// A SIM counts as inserted exactly when the mobile country code is non-empty.
std::string TYDeviceInfo::simInserted() const { return flag(!facts_->mobileCountryCode().empty()); }

std::string TYDeviceInfo::localeName() const { return facts_->localeName(); }

// The test is a substring match, so "utun0" or "ppp0" counts. When the interface names cannot be
// read, the answer is "0".
std::string TYDeviceInfo::vpnActive() const {
    auto names = facts_->interfaceNames();
    if (!names) return flag(false);
    return flag(std::any_of(names->begin(), names->end(), [](const std::string& name) {
        return name.find("tap") != std::string::npos || name.find("tun") != std::string::npos ||
               name.find("ppp") != std::string::npos;
    }));
}

std::string TYDeviceInfo::carrierName() const { return facts_->carrierName(); }

std::string TYDeviceInfo::networkType() const {
    kit::Json status = kit::UserDefaults::standard().object("netWorkStatus");
    // Anything other than a non-empty string, such as a stored number, yields "wifi".
    if (!status.is_string() || status.get_ref<const std::string&>().empty()) return "wifi";
    return status.get<std::string>();
}

std::string TYDeviceInfo::routerName() const {
    auto wifi = facts_->wifiNetwork();
    if (!wifi) return {};
    std::string name = wifi->ssid;
    // Strips these three characters wherever they appear, so "Cafe & Bar" becomes "Cafe  Bar".
    std::erase_if(name, [](char c) { return c == '&' || c == '+' || c == '\''; });
    return name;
}

std::string TYDeviceInfo::routerMac() const {
    auto wifi = facts_->wifiNetwork();
    return wifi ? wifi->bssid : std::string();
}

std::string TYDeviceInfo::bundleIdentifier() const { return facts_->bundleIdentifier(); }

std::string TYDeviceInfo::appVersion() const { return facts_->appVersion(); }

namespace {

using Slot = std::string (TYDeviceInfo::*)() const;

// There are twelve wire keys. localeName, bundleIdentifier and appVersion have no key, so they are
// never reached through valueForQueryKey.
constexpr std::pair<std::string_view, Slot> querySlots[] = {
    {"udid", &TYDeviceInfo::udid},
    {"idfa", &TYDeviceInfo::idfa},
    {"mac", &TYDeviceInfo::macAddress},
    {"osversion", &TYDeviceInfo::osVersion},
    {"device_type", &TYDeviceInfo::deviceType},
    {"yueyu", &TYDeviceInfo::jailbroken},
    {"phonecard", &TYDeviceInfo::simInserted},
    {"vpn", &TYDeviceInfo::vpnActive},
    {"carriername", &TYDeviceInfo::carrierName},
    {"networktype", &TYDeviceInfo::networkType},
    {"routername", &TYDeviceInfo::routerName},
    {"routermac", &TYDeviceInfo::routerMac},
};

// Searches the table linearly; an unknown key gives nullptr.
Slot slotFor(std::string_view key) {
    for (const auto& [name, slot] : querySlots)
        if (name == key) return slot;
    return nullptr;
}

}  // namespace

bool TYDeviceInfo::isQueryKey(std::string_view key) { return slotFor(key) != nullptr; }

std::string TYDeviceInfo::valueForQueryKey(std::string_view key) const {
    Slot slot = slotFor(key);
    // Calls the matched member on this object; an unknown key gives an empty text.
    return slot ? (this->*slot)() : std::string();
}
