#include "ui/CommodityRecord.h"

#include "kit/foundation/Clock.h"

#include <gtest/gtest.h>

namespace {

using kit::Json;

TEST(CommodityRecord, DisplayTextNeverShowsThePlatformNullTexts) {
    // The record holds a JSON null and the literal texts "(null)" and "<null>", all of which must
    // show as "".
    const Json record = {{"null", nullptr}, {"nullText", "(null)"}, {"nilText", "<null>"},
                         {"number", 12},    {"text", "abc"},        {"empty", ""}};
    const std::pair<const char*, const char*> cases[] = {
        {"missing", ""},  {"null", ""},    {"nullText", ""}, {"nilText", ""},
        {"number", "12"}, {"text", "abc"}, {"empty", ""},
    };
    for (auto [key, expected] : cases) EXPECT_EQ(kit::displayText(record, key), expected) << key;
    // A record that is not an object gives "" for any key.
    EXPECT_EQ(kit::displayText(Json("text"), "title"), "");
    EXPECT_EQ(kit::displayText(Json(), "title"), "");
}

TEST(CommodityRecord, TitleCarriesTheSuffixInReducedModeOnly) {
    const Json record = {{"title", "小米手环"}};
    EXPECT_EQ(CommodityRecord::displayTitle(record, false), "小米手环");
    // In reduced mode the suffix is appended; with no title it stands alone.
    EXPECT_EQ(CommodityRecord::displayTitle(record, true), "小米手环(本活动与苹果公司无关)");
    EXPECT_EQ(CommodityRecord::displayTitle(Json::object(), true), "(本活动与苹果公司无关)");
    EXPECT_EQ(CommodityRecord::displayTitle(Json::object(), false), "");
}

TEST(CommodityRecord, AnnouncedValuesFallBackToQuestionMarks) {
    struct Case {
        Json value;
        const char* text;
        const char* shareCount;
    };
    const Case cases[] = {
        {Json(Json::value_t::discarded), "???", "???"},
        {Json(nullptr), "???", "???"},
        {Json(""), "???", "???"},
        {Json("0"), "0", "???"},
        {Json(0), "0", "???"},
        {Json("3"), "3", "3"},
        {Json(10000012), "10000012", "10000012"},
    };
    for (const Case& c : cases) {
        Json record = Json::object();
        if (!c.value.is_discarded()) {
            record["announce_no"] = c.value;
            record["announce_num"] = c.value;
        }
        EXPECT_EQ(CommodityRecord::announcedText(record, "announce_no"), c.text) << record.dump();
        EXPECT_EQ(CommodityRecord::announcedShareCount(record), c.shareCount) << record.dump();
    }
}

TEST(CommodityRecord, ProgressIsClampedAndZeroWithoutATotal) {
    struct Case {
        Json buy;
        Json num;
        double expected;
    };
    // 50 of 200 gives 0.25. A total that is zero, not a number, null or negative gives 0, as does
    // a negative purchase. Purchases at or past the total, even the largest 64-bit value, give 1.
    const Case cases[] = {
        {"50", "200", 0.25}, {50, 200, 0.25},      {"10", "0", 0.0},
        {"10", "abc", 0.0},  {"10", nullptr, 0.0}, {"10", "-5", 0.0},
        {"-3", "10", 0.0},   {"300", "200", 1.0},  {"9223372036854775807", "2", 1.0},
        {"200", "200", 1.0},
    };
    for (const Case& c : cases) {
        const Json record = {{"buy_num", c.buy}, {"num", c.num}};
        EXPECT_DOUBLE_EQ(CommodityRecord::progress(record), c.expected) << record.dump();
    }
    EXPECT_DOUBLE_EQ(CommodityRecord::progress(Json::object()), 0.0);
}

TEST(CommodityRecord, WinnerIsKnownOnlyFromANonEmptyName) {
    EXPECT_TRUE(CommodityRecord::hasWinner({{"announce_name", "小王"}}));
    EXPECT_FALSE(CommodityRecord::hasWinner({{"announce_name", ""}}));
    EXPECT_FALSE(CommodityRecord::hasWinner({{"announce_name", nullptr}}));
    EXPECT_FALSE(CommodityRecord::hasWinner(Json::object()));
    // announceTime reads the time from text or from a number; a missing key gives 0.
    EXPECT_EQ(CommodityRecord::announceTime({{"announce_countdown", "1700000000"}}), 1700000000);
    EXPECT_EQ(CommodityRecord::announceTime({{"announce_countdown", 1700000000}}), 1700000000);
    EXPECT_EQ(CommodityRecord::announceTime(Json::object()), 0);
}

TEST(CommodityRecord, CountsDownWhileTheAnnouncementIsAWholeSecondAhead) {
    // The manual clock sits 0.3 s past a whole second, so the cases show that counting needs at
    // least one whole second left.
    kit::Clock::useManual(1700000000.3);
    EXPECT_TRUE(CommodityRecord::isCountingDown({{"announce_countdown", "1700000091"}}));   // 90.7 s ahead
    EXPECT_TRUE(CommodityRecord::isCountingDown({{"announce_countdown", 1700000002}}));     // 1.7 s ahead
    EXPECT_FALSE(CommodityRecord::isCountingDown({{"announce_countdown", "1700000001"}}));  // 0.7 s ahead
    EXPECT_FALSE(CommodityRecord::isCountingDown({{"announce_countdown", "1600000000"}}));  // past
    EXPECT_FALSE(CommodityRecord::isCountingDown(Json::object()));                          // none sent
    // Goes back to the real clock, so later tests do not run on manual time.
    kit::Clock::useReal();
}

TEST(CommodityRecord, RecordsOfKeepsOnlyDictionariesInOrder) {
    // Numbers, strings and null in the list are dropped, and the two objects keep their order.
    const Json answer = {{"list", Json::array({{{"p_id", "1"}}, 7, "x", nullptr, {{"p_id", "2"}}})}, {"text", "abc"}};
    const Json records = CommodityRecord::recordsOf(answer, "list");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["p_id"], "1");
    EXPECT_EQ(records[1]["p_id"], "2");
    for (const char* key : {"text", "missing"})
        EXPECT_EQ(CommodityRecord::recordsOf(answer, key), Json::array()) << key;
    // An answer that is not an object gives an empty array for any key.
    EXPECT_EQ(CommodityRecord::recordsOf(Json::array({1, 2}), "list"), Json::array());
    EXPECT_EQ(CommodityRecord::recordsOf(Json("list")), Json::array());
}

}  // namespace
