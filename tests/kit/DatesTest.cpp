/*
 * Checks date formatting against fixed times in Shanghai time, UTC+8, including pattern letters,
 * quoted literals, hostile times, and the manual clock's day change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/foundation/Dates.h"
#include "support/ManualClockTest.h"

TEST(Dates, FormatsInShanghaiTime) {
    struct Case {
        double time;
        std::string pattern;
        std::string text;
    };
    // Fractions are cut, not rounded: .0456 gives "045". The number of S letters sets the digits
    // shown, and YYYY gives the calendar year, 2024 for December 30.
    const Case cases[] = {
        {0, "yyyy-MM-dd HH:mm:ss", "1970-01-01 08:00:00"},
        {-1, "yyyy-MM-dd HH:mm:ss", "1970-01-01 07:59:59"},
        {1700000000, "yyyy-MM-dd HH:mm:ss", "2023-11-15 06:13:20"},
        {1700000000.0456, "HH:mm:ss.SSS", "06:13:20.045"},
        {1700000000.5, "ss.S|ss.SS", "20.5|20.50"},
        {951753600, "yyyy-MM-dd", "2000-02-29"},
        {1735488000, "YYYY-MM-dd", "2024-12-30"},  // calendar year even in the last days of December
        {1735488000, "yy/M/d H:m:s", "24/12/30 0:0:0"},
        {1700000000, "'at' HH'h'", "at 06h"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::formatDate(c.time, c.pattern), c.text) << c.time << " " << c.pattern;
}

// Times far outside any calendar must still format to something, and NaN formats as the epoch day.
TEST(Dates, HostileTimesGiveSomeDateInsteadOfOverflowing) {
    EXPECT_FALSE(kit::formatDate(1e300, "yyyy").empty());
    EXPECT_FALSE(kit::formatDate(-1e300, "yyyy").empty());
    EXPECT_EQ(kit::formatDate(std::nan(""), "yyyy-MM-dd"), "1970-01-01");
}

class TodayTest : public ManualClockTest {};

TEST_F(TodayTest, TodayChangesAtShanghaiMidnight) {
    // Set one second before midnight in Shanghai, so a single advance crosses into the next day.
    kit::Clock::useManual(1735488000 - 1);  // 2024-12-29 23:59:59 in Shanghai
    EXPECT_EQ(kit::todayString(), "2024-12-29");
    kit::Clock::advance(1);
    EXPECT_EQ(kit::todayString(), "2024-12-30");
}
