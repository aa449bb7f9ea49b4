#pragma once

#include <string>
#include <string_view>

namespace kit {

// Formats a Unix time in the Asia/Shanghai zone (UTC+8, no daylight saving). Pattern letters:
// yyyy/yy (also YYYY/YY, read as the calendar year), MM/M, dd/d, HH/H, mm/m, ss/s, SSS
// (milliseconds; S and SS give tenths and hundredths); text in single quotes and every other
// character is copied.
std::string formatDate(double unixTime, std::string_view pattern);

// "yyyy-MM-dd" of Clock::now().
std::string todayString();

}  // namespace kit
