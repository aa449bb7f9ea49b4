#include <gtest/gtest.h>

#include <cstdint>

#include "kit/foundation/Format.h"

using kit::format;
using kit::Json;

TEST(Format, ConversionsFollowPrintfAndTheTextRules) {
    struct Case {
        std::string result;
        std::string expected;
    };
    const char* nullText = nullptr;
    // %@ prints JSON null as "<null>", and a discarded value or a null char pointer as "(null)".
    // %d takes the leading digits of "42abc". %.0f rounds 2.5 to 2, as printf does. Widths count
    // characters, so "中" gets one space of padding.
    const Case cases[] = {
        {format("%@", Json(12)), "12"},
        {format("%@", Json()), "<null>"},
        {format("%@", Json(Json::value_t::discarded)), "(null)"},
        {format("%@", nullText), "(null)"},
        {format("%@", true), "1"},
        {format("%@", 0.1), "0.1"},
        {format("%@/%@", std::string("中文"), "abc"), "中文/abc"},
        {format("%d%%", 50), "50%"},
        {format("%05d", 42), "00042"},
        {format("%ld", INT64_MAX), "9223372036854775807"},
        {format("%lld", INT64_MIN), "-9223372036854775808"},
        {format("%d", "42abc"), "42"},
        {format("%d", Json("7")), "7"},
        {format("%u", UINT64_MAX), "18446744073709551615"},
        {format("%s", std::string("text")), "text"},
        {format("%f", 1.5), "1.500000"},
        {format("%.2f", 3.14159), "3.14"},
        {format("%.0f", 2.5), "2"},
        {format("%.1f", "2.25"), "2.2"},
        {format("%3@|%-3@|", "a", "b"), "  a|b  |"},
        {format("%2@|", "中"), " 中|"},
        {format("%x", 255), "ff"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(Format, MissingArgumentsPrintNothing) {
    EXPECT_EQ(format("%@ and %@", "one"), "one and ");
    EXPECT_EQ(format("%d-%s-%.2f"), "--");
    EXPECT_EQ(format("no conversions", 1, 2), "no conversions");
}

// A pattern inside an argument is copied literally, %n included.
TEST(Format, ServerTextIsOnlyEverAnArgument) {
    const std::string hostile = "%@%d%s%n%%";
    EXPECT_EQ(format("返回信息：%@", hostile), "返回信息：%@%d%s%n%%");
}

// A lone '%' at the end, an unknown letter, or a conversion cut short is printed as it stands, and
// no argument is used up by it.
TEST(Format, UnknownOrCutConversionsStayAsWritten) {
    EXPECT_EQ(format("100%"), "100%");
    EXPECT_EQ(format("%y %d", 3), "%y 3");
    EXPECT_EQ(format("%.", 3), "%.");
}
