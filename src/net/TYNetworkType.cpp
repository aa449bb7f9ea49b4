/*
 * Maps radio technology names to small status numbers, and maps those numbers to display labels,
 * through two independent lookups.
 */
#include "net/TYNetworkType.h"

#include <array>
#include <string_view>
#include <utility>

unsigned TYNetworkType::statusOf(const std::string& radioTechnology) {
    static constexpr std::array<std::pair<std::string_view, unsigned>, 11> technologies = {{
        {"GPRS", 1},
        {"Edge", 2},
        {"CDMA1x", 3},
        {"WCDMA", 4},
        {"HSDPA", 4},
        {"HSUPA", 4},
        {"CDMAEVDORev0", 4},
        {"CDMAEVDORevA", 4},
        {"CDMAEVDORevB", 4},
        {"eHRPD", 4},
        {"LTE", 5},
    }};
    // The match is exact and case-sensitive. An unknown name, including an empty one, gives 0, and
    // statusDescripetion(0) then gives nothing.
    for (const auto& [name, status] : technologies)
        if (name == radioTechnology) return status;
    return 0;
}

std::optional<std::string> TYNetworkType::statusDescripetion(unsigned status) {
    switch (status) {
        case 1:
            return "GPRS";
        case 2:
            return "E";
        case 3:
            return "2G";
        // Seven technologies share status 4, so the label cannot tell which one was in use.
        case 4:
            return "3G";
        case 5:
            return "4G";
        default:
            return std::nullopt;
    }
}
