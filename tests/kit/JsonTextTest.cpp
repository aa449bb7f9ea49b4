/*
 * Tests the text helpers over Json. textOf renders any value as a string, and intValue, longValue
 * and doubleValue read leading numbers from text or from a value's text. displayText shows only
 * plain scalars, parseJson parses under a nesting limit, and isValidUtf8 checks bytes. textOf
 * gives "<null>" for a JSON null and "(null)" for a missing or discarded value. The number readers
 * are expected to agree with textOf's text for each value.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "kit/foundation/Json.h"
#include "kit/foundation/Utf8Bytes.h"

using kit::Json;

TEST(JsonText, TextOfFollowsThePlatformRules) {
    struct Case {
        Json value;
        std::string text;
    };
    // Integers keep their full 64-bit range in both signs, including the unsigned maximum. Doubles
    // drop trailing zeros, so 2.0 prints as "2", and 1e21 switches to exponent form. Booleans
    // print as "1" and "0", and arrays print as compact JSON.
    const Case cases[] = {
        {"abc", "abc"},
        {"", ""},
        {"中文 text", "中文 text"},
        {42, "42"},
        {-7, "-7"},
        {INT64_MAX, "9223372036854775807"},
        {INT64_MIN, "-9223372036854775808"},
        {UINT64_MAX, "18446744073709551615"},
        {0.1, "0.1"},
        {2.0, "2"},
        {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"},
        {true, "1"},
        {false, "0"},
        {nullptr, "<null>"},
        {Json(Json::value_t::discarded), "(null)"},
        {Json::array({1, "a"}), "[1,\"a\"]"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::textOf(c.value), c.text) << c.value.dump();
}

TEST(JsonText, TextOfKeyIsNullTextWhenThereIsNoSuchValue) {
    // A key holding null gives "<null>", and an absent key gives "(null)". Asking for a key on an
    // array or a string also gives "(null)".
    Json record = {{"pn_id", 12}, {"title", "phone"}, {"winner", nullptr}};
    EXPECT_EQ(kit::textOf(record, "pn_id"), "12");
    EXPECT_EQ(kit::textOf(record, "winner"), "<null>");
    EXPECT_EQ(kit::textOf(record, "missing"), "(null)");
    EXPECT_EQ(kit::textOf(Json::array({1}), "pn_id"), "(null)");
    EXPECT_EQ(kit::textOf(Json("text"), "pn_id"), "(null)");
}

TEST(JsonText, IntegerReadingStopsAtTheFirstOtherCharacterAndSaturates) {
    struct Case {
        std::string text;
        int intResult;
        long long longResult;
    };
    // "  -17abc" skips leading blanks, takes the sign and digits, and stops at 'a', giving -17.
    // "0x1A" stops at 'x' after the 0, and "- 5" stops at the space, so both give 0. Out-of-range
    // text clamps: "2147483648" gives INT_MAX as an int but fits a long long, and beyond 64 bits
    // both clamp.
    const Case cases[] = {
        {"42", 42, 42},
        {"  -17abc", -17, -17},
        {"\t+5", 5, 5},
        {"12.9", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"- 5", 0, 0},
        {"0x1A", 0, 0},
        {"2147483647", INT_MAX, 2147483647LL},
        {"2147483648", INT_MAX, 2147483648LL},
        {"-2147483648", INT_MIN, -2147483648LL},
        {"-2147483649", INT_MIN, -2147483649LL},
        {"9223372036854775807", INT_MAX, LLONG_MAX},
        {"9223372036854775808", INT_MAX, LLONG_MAX},
        {"-9223372036854775808", INT_MIN, LLONG_MIN},
        {"-99999999999999999999999", INT_MIN, LLONG_MIN},
        {"00012", 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit::intValue(c.text), c.intResult) << c.text;
        EXPECT_EQ(kit::longValue(c.text), c.longResult) << c.text;
    }
}

TEST(JsonText, RealReadingTakesTheLongestNumberPrefix) {
    struct Case {
        std::string text;
        double value;
    };
    // " -1.5e2x" reads the exponent form up to the 'x', giving -150. "+.5" shows that a sign and a
    // missing integer part are both accepted.
    const Case cases[] = {
        {"3.25", 3.25}, {" -1.5e2x", -150}, {"+.5", 0.5}, {"abc", 0}, {"", 0}, {"7", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(kit::doubleValue(c.text), c.value) << c.text;
}

TEST(JsonText, NumbersFromJsonValuesGoThroughTheirText) {
    // A value is read through its text. 7.9 gives 7 because reading stops at '.', and true gives 1
    // from "1". The texts of null and of [5] start with no digit, so both give 0.
    EXPECT_EQ(kit::intValue(Json("12")), 12);
    EXPECT_EQ(kit::intValue(Json(7.9)), 7);
    EXPECT_EQ(kit::intValue(Json(true)), 1);
    EXPECT_EQ(kit::intValue(Json(nullptr)), 0);
    EXPECT_EQ(kit::intValue(Json::array({5})), 0);
    EXPECT_EQ(kit::longValue(Json(INT64_MAX)), LLONG_MAX);
    EXPECT_DOUBLE_EQ(kit::doubleValue(Json("2.5")), 2.5);
}

TEST(JsonText, ParseAcceptsFragmentsAndRejectsEverythingElse) {
    EXPECT_EQ(kit::parseJson("\"text\""), Json("text"));
    EXPECT_EQ(kit::parseJson(" 12 "), Json(12));
    EXPECT_EQ(kit::parseJson("[1,2]"), Json::array({1, 2}));
    // Keys keep their written order, so the first key of {"z":1,"a":2} is "z", not the sorted "a".
    auto object = kit::parseJson(R"({"z":1,"a":2})");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->begin().key(), "z") << "key order is kept";

    // Each of these gives an empty result: empty text, markup, trailing text, truncated input, a
    // string holding an invalid byte, and the bare word NaN.
    for (std::string bad : {"", "<html>oops</html>", "{} trailing", "{\"a\":", "\"\xff\"", "NaN"}) {
        EXPECT_FALSE(kit::parseJson(bad)) << bad;
    }
}

TEST(JsonText, Utf8Validation) {
    EXPECT_TRUE(kit::isValidUtf8("plain 中文 \xF0\x9F\x98\x80"));
    for (std::string bad : {"\xff", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(kit::isValidUtf8(bad));
    }
}

TEST(JsonText, DisplayTextShowsScalarsAndBlanksEverythingElse) {
    struct Case {
        Json value;
        std::string text;
    };
    // displayText blanks null, discarded values, containers, NaN, infinity, and even the strings
    // "(null)" and "<null>", so textOf's placeholder texts never show. 1e15 is written out in
    // full, while 1e+308 and 1e-7 come out blank.
    const Case cases[] = {
        {"iPhone 6", "iPhone 6"},
        {"", ""},
        {"(null)", ""},
        {"<null>", ""},
        {42, "42"},
        {INT64_MIN, "-9223372036854775808"},
        {UINT64_MAX, "18446744073709551615"},
        {12.0, "12"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {1e15, "1000000000000000"},
        {1e+308, ""},
        {1e-7, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
        {true, "1"},
        {nullptr, ""},
        {Json(Json::value_t::discarded), ""},
        {Json::object(), ""},
        {Json::array(), ""},
        {Json::array({1, 2}), ""},
        {Json({{"a", 1}}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::displayText(c.value), c.text) << c.value.dump();

    // With a key, only a scalar member of an object is shown. An object member, a missing key, or
    // an array as the receiver all give blank.
    Json record = {{"title", "watch"}, {"re_num", Json::object()}};
    EXPECT_EQ(kit::displayText(record, "title"), "watch");
    EXPECT_EQ(kit::displayText(record, "re_num"), "");
    EXPECT_EQ(kit::displayText(record, "missing"), "");
    EXPECT_EQ(kit::displayText(Json::array({record}), "title"), "");
}

TEST(JsonText, ParseRefusesNestingBeyondItsLimit) {
    auto nested = [](size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    // Without a second argument the limit is kJsonDepthLimit. A second argument replaces it, so 10
    // levels pass under a limit of 10 and 11 fail.
    EXPECT_TRUE(kit::parseJson(nested(kit::kJsonDepthLimit, '[', ']')));
    EXPECT_FALSE(kit::parseJson(nested(kit::kJsonDepthLimit + 1, '[', ']')));
    EXPECT_TRUE(kit::parseJson(nested(10, '[', ']'), 10));
    EXPECT_FALSE(kit::parseJson(nested(11, '[', ']'), 10));

    std::string deepObject;
    // 100'000 nested objects are refused like deep arrays, so objects count toward the depth too.
    for (int i = 0; i < 100'000; ++i) deepObject += "{\"a\":";
    deepObject += "1" + std::string(100'000, '}');
    EXPECT_FALSE(kit::parseJson(deepObject));

    // Brackets inside strings, escaped quotes included, are text and do not nest.
    std::string brackets = "[\"\\\"" + std::string(600, '[') + "\"]";
    auto parsed = kit::parseJson(brackets, 4);
    ASSERT_TRUE(parsed);
    // The decoded string is the escaped quote plus the 600 brackets, 601 characters, and it parses
    // whole even under a depth limit of 4.
    EXPECT_EQ(parsed->at(0).get<std::string>().size(), 601u);
}
