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

}  // namespace
