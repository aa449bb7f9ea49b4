/*
 * Builds a fixed-height white cell around a PrizeCard whose two value rows are captioned amount
 * and unfreeze time, and fills the card from a record's img, title, money and time fields.
 */
#include "shop/FrostListCell.h"

#include "ui/CommodityRecord.h"

#include "kit/ui/Screen.h"

FrostListCell::FrostListCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    card_ = PrizeCard::create(height, {"unfreezeImage", 50}, "金      额：", "解冻时间：");
    contentView()->addSubview(card_);
}

void FrostListCell::setFrostListCellData(const kit::Json& record) {
    card_->picture()->setImageURL(kit::displayText(record, "img"), PrizeCard::placeholder);
    card_->titleLabel()->setText(kit::displayText(record, "title"));
    card_->firstValue()->setText(kit::displayText(record, "money"));
    card_->secondValue()->setText(kit::displayText(record, "time"));
}
