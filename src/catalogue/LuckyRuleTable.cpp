/*
 * Feeds the calculation list. show copies the three record lists and five texts out of the answer.
 * Every table callback then rebuilds the row plan from those list sizes and asks it for each row's
 * kind of cell, height and record. Nothing is cached, so the rows follow the last show once the
 * table reloads.
 */
#include "catalogue/LuckyRuleTable.h"

#include "catalogue/LastTimeCell.h"
#include "catalogue/PublishLuckyCell.h"
#include "catalogue/PublishRuleCell.h"
#include "ui/CommodityRecord.h"

namespace {

const kit::Color kSummedBackground = kit::Color::rgb(255, 233, 198);

// A list of the answer, or an empty one when the key is missing or holds no list.
kit::Json listOf(const kit::Json& answer, const char* key) {
    auto found = answer.find(key);
    // A present but non-list value also yields an empty list, so a malformed block simply shows no
    // rows.
    return found != answer.end() && found->is_array() ? *found : kit::Json::array();
}

// A reused cell of the kind, or a new one.
template <class Cell>
std::shared_ptr<Cell> dequeue(kit::TableView& table) {
    auto cell = table.dequeueReusableCell<Cell>(Cell::identifier);
    // Falls back to a fresh cell when the table has none of this kind to reuse.
    return cell ? cell : Cell::create();
}

}  // namespace

void LuckyRuleTable::show(const kit::Json& answer) {
    beforeBuyArr_ = listOf(answer, "top");
    middleBuyArr_ = listOf(answer, "jackpot");
    lastBuyArr_ = listOf(answer, "footer");
    // The texts are the server's, shown exactly (sums of 50 times do not fit in 32 bits).
    publishTime_ = CommodityRecord::announcedText(answer, "announce_time");
    totalNum_ = CommodityRecord::announcedText(answer, "num");
    sumStr_ = CommodityRecord::announcedText(answer, "announce_sum");
    yushuStr_ = CommodityRecord::announcedText(answer, "yu");
    luckyNumStr_ = CommodityRecord::announcedText(answer, "announce_num");
}

LuckyRuleRows LuckyRuleTable::rows() const {
    return LuckyRuleRows(beforeBuyArr_.size(), middleBuyArr_.size(), lastBuyArr_.size());
}

int LuckyRuleTable::numberOfRows(kit::TableView&, int) { return static_cast<int>(rows().rowCount()); }

double LuckyRuleTable::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    return rows().rowAt(static_cast<size_t>(indexPath.row)).height;
}

std::shared_ptr<kit::TableViewCell> LuckyRuleTable::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    using Kind = LuckyRuleRows::Kind;
    // This uses the same plan as heightForRow, so the cell kind and the row height always agree.
    const LuckyRuleRows::Row row = rows().rowAt(static_cast<size_t>(indexPath.row));
    if (row.kind == Kind::rule) {
        auto cell = dequeue<PublishRuleCell>(table);
        cell->setPublishRuleCellData(totalNum_, sumStr_, yushuStr_, luckyNumStr_);
        return cell;
    }
    if (row.kind == Kind::closingTime) {
        auto cell = dequeue<LastTimeCell>(table);
        cell->setLastTimeCellData(publishTime_);
        return cell;
    }
    // Anything that is not a before or summed record here is an after record.
    const kit::Json& list = row.kind == Kind::beforeRecord   ? beforeBuyArr_
                            : row.kind == Kind::summedRecord ? middleBuyArr_
                                                             : lastBuyArr_;
    auto cell = dequeue<PublishLuckyCell>(table);
    cell->setPublishLuckyCellData(list.at(row.recordIndex), row.hidesDividers);
    // Set on every use because cells are reused: a cell last shown in the summed block would
    // otherwise keep its tinted background.
    cell->contentView()->setBackgroundColor(row.kind == Kind::summedRecord ? kSummedBackground : kit::Color::white());
    return cell;
}
