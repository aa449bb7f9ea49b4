/*
 * Lays out a sales bar with two counts under it and refreshes them from a period's record; addTo
 * must run before show, which writes into the bar and labels addTo creates.
 */
#include "ui/SalesProgress.h"

#include "ui/CommodityRecord.h"
#include "ui/StyledLabel.h"

void SalesProgress::addTo(kit::View& parent, const Style& style) {
    marksUnknown_ = style.marksUnknown;
    const kit::Rect row = style.counts;
    // Each count takes half the row: on a 300-wide row the joined count spans x to x+150 and the
    // remaining count x+150 to x+300, right-aligned.
    const double half = row.width / 2;
    bar_ = HiProgressView::create(style.bar, 0);
    joinedLabel_ = styledLabel({row.x, row.y, half, row.height}, kit::Font::system(13), style.countColor);
    remainLabel_ = styledLabel({row.x + half, row.y, half, row.height}, kit::Font::system(13), style.countColor);
    remainLabel_->setTextAlignment(kit::TextAlignment::Right);
    parent.addSubview(bar_);
    parent.addSubview(joinedLabel_);
    parent.addSubview(remainLabel_);
}

void SalesProgress::show(const kit::Json& record) {
    joinedLabel_->setText(countText(record, "buy_num") + " 参与");
    remainLabel_->setText("剩余 " + countText(record, "re_num"));
    bar_->setProgress(static_cast<float>(CommodityRecord::progress(record)));
}

std::string SalesProgress::countText(const kit::Json& record, std::string_view key) const {
    // marksUnknown_ chooses the announced text for a count over the plain display text.
    return marksUnknown_ ? CommodityRecord::announcedText(record, key) : kit::displayText(record, key);
}
