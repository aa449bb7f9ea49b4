/*
 * Turns a Unix time in milliseconds into the date and time of day in UTC+8, then formats those
 * fields as text or as the one number a draw adds up.
 */
#include "sandbox/ShanghaiTime.h"

#include <chrono>
#include <cstdio>

namespace sandbox {

ShanghaiTime ShanghaiTime::fromMilliseconds(std::int64_t unixMilliseconds) {
    using namespace std::chrono;
    // Shifting by eight hours first lets plain UTC calendar arithmetic give the local fields; 0
    // becomes 1970-01-01 08:00:00.000.
    const sys_time<milliseconds> moment{milliseconds{unixMilliseconds + 8LL * 3600 * 1000}};
    // floor, unlike truncation toward zero, keeps the time of day non-negative for instants before
    // 1970.
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{moment - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

std::string ShanghaiTime::date() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string ShanghaiTime::clock() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", hour, minute, second, millisecond);
    return text;
}

std::string ShanghaiTime::dateTime() const { return date() + " " + clock(); }

// The largest value, at 23:59:59.999, is 235959999.
std::int64_t ShanghaiTime::drawValue() const { return ((hour * 100LL + minute) * 100 + second) * 1000 + millisecond; }

}  // namespace sandbox
