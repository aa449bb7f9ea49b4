#pragma once

#include <cstdint>
#include <string>

namespace sandbox {

// Times of the shop are shown in the Asia/Shanghai zone (UTC+8, no daylight saving).
struct ShanghaiTime {
    int year, month, day, hour, minute, second, millisecond;

    static ShanghaiTime fromMilliseconds(std::int64_t unixMilliseconds);

    std::string date() const;      // "2024-05-01"
    std::string clock() const;     // "12:03:09.045"
    std::string dateTime() const;  // "2024-05-01 12:03:09.045"
    // The number a purchase time adds to the draw: hours, minutes, seconds and milliseconds
    // written one after the other (12:03:09.045 -> 120309045).
    std::int64_t drawValue() const;
};

}  // namespace sandbox
