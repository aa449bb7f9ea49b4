#include "session/StringChecks.h"

#include <gtest/gtest.h>

namespace {

struct BlankCase {
    kit::Json value;
    bool blank;
};

TEST(StringChecksTest, BlankValues) {
    const BlankCase cases[] = {
        {kit::Json(kit::Json::value_t::discarded), true},  // missing
        {kit::Json(nullptr), true},
        {"", true},
        {"   ", true},
        {"\t", true},
        {"\u3000 \u00A0", true},  // ideographic and no-break spaces are space separators
        {"(null)", true},
        {"<null>", true},
        {" (null)", false},  // the null texts compare exactly, untrimmed
        {"\n", false},       // line breaks are not blanks
        {"0", false},
        {"a", false},
        {0, false},  // a number is a value, not a text
        {kit::Json::array(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBlankString(c.value), c.blank) << c.value.dump();
}

TEST(StringChecksTest, ShownValueKeepsTextsAndNumbersOnly) {
    const kit::Json answer = {{"text", "幸运星"}, {"count", 12},       {"real", 1.5}, {"null", nullptr},
                              {"list", {1, 2}},   {"map", {{"a", 1}}}, {"flag", true}};
    for (const char* kept : {"text", "count", "real"}) EXPECT_EQ(shownValue(answer, kept), answer[kept]) << kept;
    for (const char* dropped : {"null", "list", "map", "flag", "missing"})
        EXPECT_TRUE(shownValue(answer, dropped).is_null()) << dropped;
    EXPECT_TRUE(shownValue(kit::Json::array({"text"}), "text").is_null());
    EXPECT_TRUE(shownValue("text", "text").is_null());
}

}  // namespace
