#pragma once

#include "net/MD5Sign.h"

#include <cstdint>
#include <string>
#include <string_view>

// Signing helpers shared by every request builder.
class TYSignUtil {
public:
    TYSignUtil() = delete;

    // Lowercase hexadecimal MD5 of the text's bytes (32 digits).
    static std::string md5String(std::string_view text);

    // Whole seconds from the clock's now until the Unix time, truncated; 0 when it is not ahead.
    // Saturates at the 32-bit maximum for times further away than that.
    static std::int32_t secondsUntilTime(std::int64_t unixTime);

    // The one key decoder of the process, built once even under concurrent first calls.
    static const MD5Sign& sharedMD5Sign();
};
