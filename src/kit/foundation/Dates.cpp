/*
 * Formats Unix times as wall-clock text at a fixed UTC+8 offset with no daylight saving. A
 * timestamp is first turned into civil fields, and then each run of pattern letters is expanded:
 * M, d, H, m and s are zero-padded to the run's length, y and Y give the year and S gives
 * fractions of a second. Text between single quotes is copied literally, and other letters are
 * copied as they are.
 */
#include "kit/foundation/Dates.h"

#include <cmath>
#include <utility>

#include <fmt/core.h>

#include "kit/foundation/Clock.h"

namespace kit {

namespace {

constexpr long long kShanghaiOffset = 8 * 3600;

struct CivilTime {
    long long year;
    int month, day, hour, minute, second, millisecond;
};

// Days since 1970-01-01 to a proleptic Gregorian date.
void civilFromDays(long long days, long long& year, int& month, int& day) {
    // The count is shifted so that days start at 0000-03-01, which puts the leap day last in the
    // year; an era is 400 years of 146097 days. Tracing day 0: dayOfEra 135080, yearOfEra 369,
    // dayOfYear 306, monthIndex 10, giving 1970-01-01.
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2);
}

CivilTime shanghaiTime(double unixTime) {
    // NaN and infinities format as the epoch.
    if (!std::isfinite(unixTime)) unixTime = 0;
    // Clamp to about ±10^7 years so the arithmetic cannot overflow on a hostile value.
    unixTime = std::fmax(-3e14, std::fmin(3e14, unixTime));
    // The floor rounds toward earlier times, so -0.0005 s becomes -1 ms rather than 0.
    double millis = std::floor(unixTime * 1000.0);
    long long totalMillis = static_cast<long long>(millis) + kShanghaiOffset * 1000;
    // Floor division for negative values: totalMillis -1 gives seconds -1 and millisecond 999, not
    // 0 and -1.
    long long seconds = totalMillis >= 0 ? totalMillis / 1000 : (totalMillis - 999) / 1000;
    int millisecond = static_cast<int>(totalMillis - seconds * 1000);
    // The same floor division keeps secondOfDay within 0..86399 for times before the epoch.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    long long secondOfDay = seconds - days * 86400;
    CivilTime time{};
    civilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay / 60 % 60);
    time.second = static_cast<int>(secondOfDay % 60);
    time.millisecond = millisecond;
    return time;
}

// The width is passed at run time; a value longer than the width is not cut.
std::string padded(long long value, size_t width) { return fmt::format("{:0{}}", value, width); }

// The pattern letters that stand for one field padded to the run's length.
constexpr std::pair<char, int CivilTime::*> kPaddedFields[] = {
    {'M', &CivilTime::month},  {'d', &CivilTime::day},    {'H', &CivilTime::hour},
    {'m', &CivilTime::minute}, {'s', &CivilTime::second},
};

int CivilTime::*paddedField(char letter) {
    for (auto [fieldLetter, field] : kPaddedFields)
        if (fieldLetter == letter) return field;
    return nullptr;
}

}  // namespace

std::string formatDate(double unixTime, std::string_view pattern) {
    CivilTime time = shanghaiTime(unixTime);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char letter = pattern[i];
        if (letter == '\'') {
            size_t end = pattern.find('\'', i + 1);
            // An unclosed quote runs to the end of the pattern, and "''" appends nothing.
            if (end == std::string_view::npos) end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        if (auto field = paddedField(letter)) {
            out += padded(time.*field, run);
            i += run;
            continue;
        }
        switch (letter) {
            case 'y':
            case 'Y':
                // A run of two gives the last two digits (2024 gives "24"); any other length
                // zero-pads the full year.
                out += run == 2 ? padded(time.year % 100, 2) : padded(time.year, run);
                break;
            case 'S':
                // Milliseconds are padded to three digits and then cut to the run: at 45 ms, "S"
                // gives "0" and "SS" gives "04", and runs longer than three give all three digits.
                out += padded(time.millisecond, 3).substr(0, std::min<size_t>(run, 3));
                break;
            default:
                out.append(pattern.substr(i, run));
                break;
        }
        i += run;
    }
    return out;
}

// Reads Clock::now(), so under the manual clock the date follows the test's time.
std::string todayString() { return formatDate(Clock::now(), "yyyy-MM-dd"); }

}  // namespace kit
