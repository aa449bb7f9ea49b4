/*
 * Checks the row plan LuckyRuleRows builds from three record counts, taken as before, summed and
 * after lists. Rows run in this order: before records, a 140-high rule row, summed records, a
 * 50-high closing-time row, then after records. Record rows are 40 high, and only summed rows keep
 * their dividers. plan copies each row's fields into Expected, so a whole plan compares in one
 * EXPECT_EQ.
 */
#include "catalogue/LuckyRuleRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = LuckyRuleRows::Kind;

struct Expected {
    Kind kind;
    std::size_t recordIndex;
    double height;
    bool hidesDividers;
};

std::vector<Expected> plan(const LuckyRuleRows& rows) {
    std::vector<Expected> out;
    for (std::size_t i = 0; i < rows.rowCount(); ++i) {
        const auto r = rows.rowAt(i);
        out.push_back({r.kind, r.recordIndex, r.height, r.hidesDividers});
    }
    return out;
}

// Heights are compared with == because every expected height is a whole number.
bool operator==(const Expected& a, const Expected& b) {
    return a.kind == b.kind && a.recordIndex == b.recordIndex && a.height == b.height &&
           a.hidesDividers == b.hidesDividers;
}

// The rule and time rows appear only when some record does, so three zero counts give no rows at
// all.
TEST(LuckyRuleRowsTest, noRecordsShowNoRowsAtAll) { EXPECT_EQ(LuckyRuleRows(0, 0, 0).rowCount(), 0u); }

TEST(LuckyRuleRowsTest, oneRecordInEachPositionStillGetsRuleAndTimeRows) {
    const Expected rule{Kind::rule, 0, 140, true};
    const Expected time{Kind::closingTime, 0, 50, true};
    EXPECT_EQ(plan(LuckyRuleRows(1, 0, 0)), (std::vector<Expected>{{Kind::beforeRecord, 0, 40, true}, rule, time}));
    EXPECT_EQ(plan(LuckyRuleRows(0, 1, 0)), (std::vector<Expected>{rule, {Kind::summedRecord, 0, 40, false}, time}));
    EXPECT_EQ(plan(LuckyRuleRows(0, 0, 1)), (std::vector<Expected>{rule, time, {Kind::afterRecord, 0, 40, true}}));
}

TEST(LuckyRuleRowsTest, fiftySummedRecordsSitBetweenRuleAndTime) {
    const LuckyRuleRows rows(0, 50, 0);
    ASSERT_EQ(rows.rowCount(), 52u);
    EXPECT_EQ(rows.rowAt(0).kind, Kind::rule);
    for (std::size_t i = 1; i <= 50; ++i) {
        EXPECT_EQ(rows.rowAt(i).kind, Kind::summedRecord);
        EXPECT_EQ(rows.rowAt(i).recordIndex, i - 1);
        EXPECT_FALSE(rows.rowAt(i).hidesDividers);
    }
    EXPECT_EQ(rows.rowAt(51).kind, Kind::closingTime);
}

// 2 + 1 + 3 + 1 + 2 gives the 9 rows. Each record's recordIndex restarts at 0 within its own list,
// and the rule and time rows carry index 0.
TEST(LuckyRuleRowsTest, indexesEachListFromItsOwnStart) {
    const LuckyRuleRows rows(2, 3, 2);
    ASSERT_EQ(rows.rowCount(), 9u);
    const std::vector<Expected> expected{
        {Kind::beforeRecord, 0, 40, true},  {Kind::beforeRecord, 1, 40, true},  {Kind::rule, 0, 140, true},
        {Kind::summedRecord, 0, 40, false}, {Kind::summedRecord, 1, 40, false}, {Kind::summedRecord, 2, 40, false},
        {Kind::closingTime, 0, 50, true},   {Kind::afterRecord, 0, 40, true},   {Kind::afterRecord, 1, 40, true}};
    EXPECT_EQ(plan(rows), expected);
}

}  // namespace
