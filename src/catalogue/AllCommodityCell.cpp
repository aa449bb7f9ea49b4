/*
 * Lays out a wide product row, with the picture on the left and the title, total, progress bar,
 * remaining shares and cart button to its right. It then fills these from a product record: the
 * picture, title and progress go through showCommodity, and this cell writes both share texts with
 * their prefixes greyed.
 */
#include "catalogue/AllCommodityCell.h"

#include "catalogue/HighlightedText.h"
#include "kit/foundation/Format.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"

AllCommodityCell::AllCommodityCell(kit::Rect frame) : CommodityCellBase(identifier, frame) { initDetailsView(); }

std::shared_ptr<AllCommodityCell> AllCommodityCell::create(kit::Rect frame) {
    return std::make_shared<AllCommodityCell>(frame);
}

void AllCommodityCell::initDetailsView() {
    // Every size comes from the cell's own frame; a 275-wide cell makes the texts 195 wide and the
    // progress bar 145 wide.
    const double w = frame().width;
    const double h = frame().height;

    commodityImage_ = kit::ImageView::create({5, 5, 60, 60});
    addSubview(commodityImage_);

    titleLabel_ = styledLabel({70, 0, w - 80, 40}, kit::Font::system(12.5), kit::Color::black(0.85));
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);

    totalLabel_ = kit::Label::create({70, 35, w - 80, 20});
    totalLabel_->setFont(kit::Font::system(11.5));
    addSubview(totalLabel_);

    progressView_ = HiProgressView::create({70, 55, w - 130, 5}, 0);
    addSubview(progressView_);

    surplusLabel_ = kit::Label::create({70, 60, w - 80, 20});
    surplusLabel_->setFont(kit::Font::system(11.5));
    addSubview(surplusLabel_);

    // The cart button sits in the bottom-right corner, its left edge 50 in from the right and its
    // top 40 up from the bottom.
    buyButton_ = kit::Button::create({w - 50, h - 40, 35, 35});
    buyButton_->setImage("gouwuche");
    addSubview(buyButton_);
}

void AllCommodityCell::setCommodityInfo(const kit::Json& record, bool reducedMode) {
    showCommodity(record, reducedMode);
    // A product whose p_id is 17 gets the identifier "buy-17".
    buyButton_->setIdentifier("buy-" + kit::displayText(record, "p_id"));
    // Only the "总需" prefix is greyed; the count after it keeps the label's own colour.
    totalLabel_->setAttributedText(
        TextMarker::colorFirst(kit::format("总需  %@", kit::displayText(record, "num")), "总需", Palette::quietGrey()));
    surplusLabel_->setAttributedText(TextMarker::colorFirst(kit::format("剩余  %@", kit::displayText(record, "re_num")),
                                                            "剩余", Palette::quietGrey()));
}
