/*
 * Lays out a fixed-height white row: the title in red on the left half, the time right-aligned on
 * the right half, and a thin line along the bottom starting 20 points in. setLuckyRecordCellData
 * only swaps the two texts, so a reused cell keeps its layout.
 */
#include "shop/TopupRecordCell.h"

#include "ui/CommodityRecord.h"
#include "ui/StyledLabel.h"

#include "kit/ui/Screen.h"

TopupRecordCell::TopupRecordCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    const double width = kit::Screen::main().width();
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    titleLabel_ = styledLabel({10, 0, width / 2 - 10, height}, kit::Font::system(14), kit::Color::red());
    contentView()->addSubview(titleLabel_);
    timeLabel_ = styledLabel({width / 2, 0, width / 2 - 10, height}, kit::Font::system(12), kit::Color::lightGray());
    timeLabel_->setTextAlignment(kit::TextAlignment::Right);
    contentView()->addSubview(timeLabel_);
    // The line takes the row's last half point, so it does not cover the labels.
    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(separator);
}

void TopupRecordCell::setLuckyRecordCellData(const kit::Json& record) {
    // A missing field shows whatever displayText gives for it, so a reused row never keeps the
    // previous record's text.
    titleLabel_->setText(kit::displayText(record, "title"));
    timeLabel_->setText(kit::displayText(record, "time"));
}
