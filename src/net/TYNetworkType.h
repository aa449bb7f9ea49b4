#pragma once

#include <optional>
#include <string>

// The radio technology of the mobile connection, by the generation names the server knows.
class TYNetworkType {
public:
    // 0 none or unknown, 1 GPRS, 2 Edge, 3 CDMA 1x, 4 the 3G family, 5 LTE.
    static unsigned statusOf(const std::string& radioTechnology);
    // "GPRS", "E", "2G", "3G", "4G"; none for status 0.
    static std::optional<std::string> statusDescripetion(unsigned status);
};
