/*
 * Tests for the command line parser, which turns argument lists into optional settings or refuses
 * them with an error text. Each flag is accepted as "--flag value" or "--flag=value". Screen size
 * ("WxH" in points) and scale are also checked through the standalone readers
 * CommandLine::readScreenSize and CommandLine::readScale.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
    std::string error;
    // Mixes the spaced and the equals forms, and includes the two bare boolean flags.
    auto line = CommandLine::parse({"--api-host", "http://127.0.0.1:8080", "--data-dir=/tmp/d", "--screen", "414x736",
                                    "--scale=1.5", "--photo-dir", "/tmp/photos", "--headless", "--automation"},
                                   error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->apiHost, "http://127.0.0.1:8080");
    EXPECT_EQ(line->dataDirectory, "/tmp/d");
    EXPECT_EQ(line->screen, "414x736");
    EXPECT_EQ(line->scale, 1.5);
    EXPECT_EQ(line->photoDirectory, "/tmp/photos");
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->automation);
    EXPECT_FALSE(line->help);

    // With no arguments, parsing succeeds and every optional setting stays unset.
    auto none = CommandLine::parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->apiHost || none->dataDirectory || none->screen || none->scale || none->photoDirectory ||
                 none->headless || none->automation);
}

TEST(CommandLine, RefusesBadArgumentsWithAReason) {
    // Cases cover an unknown flag, a flag without dashes, missing or empty values, a value given
    // to a boolean flag, malformed or out-of-range sizes, and scales outside 0.25 to 4 or not in
    // plain decimal form.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"api-host"},
        {"--api-host"},
        {"--api-host="},
        {"--data-dir"},
        {"--photo-dir"},
        {"--headless=1"},
        {"--screen", "375"},
        {"--screen", "0x667"},
        {"--screen", "x667"},
        {"--screen", "375x"},
        {"--screen", "-1x5"},
        {"--screen", "375x667x2"},
        {"--screen", "99999x5"},
        {"--screen", "3.5x6"},
        {"--screen", "+3x6"},
        {"--headless", "extra"},
        {"--scale"},
        {"--scale", "0"},
        {"--scale", "-1"},
        {"--scale", "0.2"},
        {"--scale", "4.5"},
        {"--scale", "1.5x"},
        {"--scale", "1e0"},
        {"--scale", "nan"},
        {"--scale", "inf"},
    };
    for (const auto& arguments : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(arguments, error)) << arguments[0];
        // A refusal must always come with a reason.
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

TEST(CommandLine, ScreenSizeIsReadIntoPoints) {
    int w = 0, h = 0;
    ASSERT_TRUE(CommandLine::readScreenSize("320x480", w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 480);
}

TEST(CommandLine, ScaleIsReadFromAQuarterToFourPixelsPerPoint) {
    // Both ends of the accepted range, 0.25 and 4, are included; "2.0" must read the same as "2".
    for (const auto& [text, scale] : std::vector<std::pair<std::string, double>>{
             {"0.25", 0.25}, {"1", 1}, {"1.5", 1.5}, {"2", 2}, {"2.0", 2}, {"4", 4}})
        EXPECT_EQ(CommandLine::readScale(text), scale) << text;
}

}  // namespace
