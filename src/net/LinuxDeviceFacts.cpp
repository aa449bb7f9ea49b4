/*
 * Answers the device facts from Linux sources: the machine-id files, getifaddrs, the /proc/net
 * route tables, uname, the locale variables, and a UUID kept in UserDefaults. Interface data comes
 * from readInterfaces_, the system reader or a test's, and interfaces() caches it under the mutex,
 * so hardwareAddress and interfaceNames read one shared snapshot. reachability reads the route
 * tables on every call, uncached.
 */
#include "net/LinuxDeviceFacts.h"

#include "net/AppIdentity.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The advertising identifier has no Linux counterpart: one UUID is made once and kept.
constexpr const char* advertisingIdentifierKey = "advertisingIdentifier";

// A missing or unreadable file gives an empty line, which callers treat as absent.
std::string firstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Dashes go before digits 8, 12, 16 and 20, giving the 8-4-4-4-12 form in uppercase hex; digit 16
// becomes 8 to B, for example 13 becomes 8 | 1 = 9.
std::string randomUuid() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uuid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) uuid += '-';
        int value = nibble(device);
        if (i == 12) value = 4;                // version 4
        if (i == 16) value = 8 | (value & 3);  // RFC 4122 variant
        uuid += hex[value];
    }
    return uuid;
}

// Owns the getifaddrs list; a failed call leaves head null so nothing is freed, and copying is
// deleted so the list is freed only once.
struct InterfaceList {
    ifaddrs* head = nullptr;
    InterfaceList() {
        if (getifaddrs(&head) != 0) head = nullptr;
    }
    ~InterfaceList() {
        if (head) freeifaddrs(head);
    }
    InterfaceList(const InterfaceList&) = delete;
    InterfaceList& operator=(const InterfaceList&) = delete;
};

// The interface of the IPv4 default route, or of the IPv6 one; empty when there is none.
std::string defaultRouteInterface() {
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // header
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string interface, destination;
        fields >> interface >> destination;
        if (destination == "00000000") return interface;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, rest, interface;
        fields >> destination >> prefix;
        for (int i = 0; i < 7 && fields >> rest;) ++i;
        fields >> interface;
        if (destination == std::string(32, '0') && prefix == "00" && interface != "lo") return interface;
    }
    // No default route in either table; reachability reports that as notReachable.
    return {};
}

// A failed getifaddrs leaves names absent; otherwise names is present, even if empty, and holds
// each name once, in first-seen order.
LinuxDeviceFacts::Interfaces readSystemInterfaces() {
    LinuxDeviceFacts::Interfaces found;
    InterfaceList list;
    if (!list.head) return found;
    found.names.emplace();
    for (ifaddrs* entry = list.head; entry; entry = entry->ifa_next) {
        std::string name = entry->ifa_name ? entry->ifa_name : "";
        if (std::find(found.names->begin(), found.names->end(), name) == found.names->end())
            found.names->push_back(name);
        // Once an address is found, the remaining entries still add their names but are not
        // examined as candidates.
        if (found.hardwareAddress || !entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET ||
            (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6) continue;
        DeviceFacts::HardwareAddress address;
        std::copy_n(link->sll_addr, 6, address.begin());
        // An all-zero address is passed over so that a later interface can supply one.
        if (std::any_of(address.begin(), address.end(), [](unsigned char b) { return b != 0; }))
            found.hardwareAddress = address;
    }
    return found;
}

}  // namespace

LinuxDeviceFacts::LinuxDeviceFacts(std::function<Interfaces()> readInterfaces)
    : readInterfaces_(readInterfaces ? std::move(readInterfaces) : readSystemInterfaces) {}

// Re-reads when nothing is cached, after 30 seconds, or when the clock runs backwards: read at
// 100, a call at 129.9 is served from the cache, a call at 130 re-reads.
LinuxDeviceFacts::Interfaces LinuxDeviceFacts::interfaces() const {
    std::lock_guard lock(mutex_);
    double now = kit::Clock::now();
    if (!interfaces_ || now - interfacesReadAt_ >= interfaceRefreshSeconds || now < interfacesReadAt_) {
        interfaces_ = readInterfaces_();
        interfacesReadAt_ = now;
    }
    return *interfaces_;
}

// The first non-empty first line wins, untrimmed.
std::optional<std::string> LinuxDeviceFacts::dieIdentifier() const {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = firstLineOf(path);
        if (!id.empty()) return id;
    }
    return std::nullopt;
}

// A stored non-empty string is reused; otherwise a new UUID is saved and synchronized so that
// later calls return it.
std::string LinuxDeviceFacts::advertisingIdentifier() const {
    auto& defaults = kit::UserDefaults::standard();
    kit::Json stored = defaults.object(advertisingIdentifierKey);
    if (stored.is_string() && !stored.get_ref<const std::string&>().empty()) return stored.get<std::string>();
    std::string uuid = randomUuid();
    defaults.set(advertisingIdentifierKey, uuid);
    defaults.synchronize();
    return uuid;
}

std::optional<DeviceFacts::HardwareAddress> LinuxDeviceFacts::hardwareAddress() const {
    return interfaces().hardwareAddress;
}

std::string LinuxDeviceFacts::systemVersion() const {
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

std::string LinuxDeviceFacts::machineName() const {
    utsname name{};
    return uname(&name) == 0 ? name.machine : "";
}

bool LinuxDeviceFacts::jailbreakSignFound() const { return false; }

std::string LinuxDeviceFacts::mobileCountryCode() const { return {}; }

std::string LinuxDeviceFacts::carrierName() const { return {}; }

std::string LinuxDeviceFacts::radioTechnology() const { return {}; }

// "de_DE.UTF-8" becomes "de_DE"; "C" or "POSIX" stops the search at once, even if a later variable
// is set, and yields "en_US".
std::string LinuxDeviceFacts::localeName() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "en_US";
}

std::optional<std::vector<std::string>> LinuxDeviceFacts::interfaceNames() const { return interfaces().names; }

std::optional<DeviceFacts::WifiNetwork> LinuxDeviceFacts::wifiNetwork() const { return std::nullopt; }

DeviceFacts::Reachability LinuxDeviceFacts::reachability() const {
    std::string interface = defaultRouteInterface();
    if (interface.empty()) return Reachability::notReachable;
    // A default route on an interface whose name starts with "ww" counts as mobile.
    if (interface.starts_with("ww")) return Reachability::mobile;
    // Wi-Fi and wired connections alike are unmetered, which is what the status tells the server.
    return Reachability::wifi;
}

std::string LinuxDeviceFacts::bundleIdentifier() const { return std::string(AppIdentity::bundleIdentifier); }

std::string LinuxDeviceFacts::appVersion() const { return std::string(AppIdentity::shortVersion); }
