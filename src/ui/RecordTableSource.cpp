/*
 * Serves a one-section table from the records it inherits from ShownRecords: the row count, cells
 * reused by identifier or made fresh and then filled, per-row heights, the header view and taps.
 * The empty view and folding both act through numberOfRows, which the table calls on each reload.
 */
#include "ui/RecordTableSource.h"

RecordTableSource::RecordTableSource(std::string identifier, MakeCell makeCell, FillCell fillCell)
    : identifier_(std::move(identifier)), makeCell_(std::move(makeCell)), fillCell_(std::move(fillCell)) {}

void RecordTableSource::attach(kit::TableView& table) {
    table.setDataSource(std::weak_ptr<kit::TableViewDataSource>(weak_from_this()));
    table.setDelegate(std::weak_ptr<kit::TableViewDelegate>(weak_from_this()));
}

void RecordTableSource::setEmptyView(std::shared_ptr<kit::View> emptyView) {
    emptyView_ = std::move(emptyView);
    // Set from the current records at once, so it is right before the first reload.
    if (emptyView_) emptyView_->setHidden(recordCount() != 0);
}

int RecordTableSource::numberOfRows(kit::TableView&, int) {
    // Folding hides every row but keeps the header, and counts as empty for the empty view.
    const int count = folded_ ? 0 : recordCount();
    if (emptyView_) emptyView_->setHidden(count != 0);
    return count;
}

std::shared_ptr<kit::TableViewCell> RecordTableSource::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(identifier_);
    // Without a reusable cell under identifier_, makeCell_ makes one; either way fillCell_ fills
    // it with this row's record.
    if (!cell) cell = makeCell_();
    fillCell_(*cell, recordAt(indexPath.row), indexPath.row);
    return cell;
}

double RecordTableSource::heightForRow(kit::TableView& table, kit::IndexPath indexPath) {
    // Without heightOfRow, the delegate's default is used.
    return heightOfRow ? heightOfRow(indexPath.row) : TableViewDelegate::heightForRow(table, indexPath);
}

std::shared_ptr<kit::View> RecordTableSource::viewForHeader(kit::TableView&, int) { return sectionHeader_; }

void RecordTableSource::didSelectRow(kit::TableView&, kit::IndexPath indexPath) { select(indexPath.row); }
