/*
 * Maps a table row index to its kind, its index within its own list, its height and whether it
 * hides dividers, using only the three list sizes.
 */
#include "catalogue/LuckyRuleRows.h"

namespace {
constexpr double kRecordHeight = 40;
constexpr double kRuleHeight = 140;
constexpr double kClosingTimeHeight = 50;
}  // namespace

LuckyRuleRows::LuckyRuleRows(std::size_t beforeCount, std::size_t summedCount, std::size_t afterCount)
    : beforeCount_(beforeCount), summedCount_(summedCount), afterCount_(afterCount) {}

std::size_t LuckyRuleRows::rowCount() const {
    const std::size_t records = beforeCount_ + summedCount_ + afterCount_;
    return records == 0 ? 0 : records + 2;
}

LuckyRuleRows::Row LuckyRuleRows::rowAt(std::size_t row) const {
    // With 3 before, 50 summed and 2 after, there are 57 rows: rows 0–2 are before records, 3 is
    // the rule, 4–53 are summed, 54 is the closing time and 55–56 are after records. Only the
    // summed rows keep their dividers.
    if (row < beforeCount_) return {Kind::beforeRecord, row, kRecordHeight, true};
    if (row == beforeCount_) return {Kind::rule, 0, kRuleHeight, true};
    const std::size_t summedStart = beforeCount_ + 1;
    if (row < summedStart + summedCount_) return {Kind::summedRecord, row - summedStart, kRecordHeight, false};
    if (row == summedStart + summedCount_) return {Kind::closingTime, 0, kClosingTimeHeight, true};
    return {Kind::afterRecord, row - summedStart - summedCount_ - 1, kRecordHeight, true};
}
