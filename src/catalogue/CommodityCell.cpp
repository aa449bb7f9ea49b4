#include "catalogue/CommodityCell.h"

#include "catalogue/HighlightedText.h"
#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "ui/CommodityRecord.h"
#include "ui/TextMarker.h"

CommodityCell::CommodityCell(kit::Rect frame) : CommodityCellBase(identifier, frame) { initDetailsView(); }

std::shared_ptr<CommodityCell> CommodityCell::create(kit::Rect frame) { return std::make_shared<CommodityCell>(frame); }

void CommodityCell::initDetailsView() {
    const double screenWidth = kit::Screen::main().width();
    const double s = screenWidth / 375;
    const double w = frame().width;
    const bool wide = w >= screenWidth / 3;

    commodityImage_ = kit::ImageView::create({25 * s, 15 * s, w - 50 * s, w - 50 * s});
    addSubview(commodityImage_);

    titleLabel_ = kit::Label::create({10 * s, w - (wide ? 25 : 15) * s, w - 20 * s, 40 * s});
    titleLabel_->setFont(kit::Font::system(wide ? 12 : 11));
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextColor(kit::Color::black(0.8));
    addSubview(titleLabel_);

    totalLabel_ = kit::Label::create({10 * s, w + (wide ? 15 : 21) * s, w - 50 * s, 20 * s});
    totalLabel_->setFont(kit::Font::system(wide ? 11 : 10));
    totalLabel_->setTextColor(HighlightedText::grey());
    addSubview(totalLabel_);

    progressView_ = wide ? HiProgressView::create({10 * s, w + 39 * s, w - 70 * s, 7 * s}, 0)
                         : HiProgressView::create({10 * s, w + 44 * s, w - 55 * s, 4 * s}, 0);
    addSubview(progressView_);

    surplusLabel_ = kit::Label::create({10 * s, w + 50 * s, w - 50 * s, 20 * s});
    surplusLabel_->setFont(kit::Font::system(11));
    surplusLabel_->setTextColor(kit::Color::rgb(255, 0, 0));
    addSubview(surplusLabel_);

    buyButton_ = wide ? kit::Button::create({w - 50 * s, w + 18 * s, 40 * s, 40 * s})
                      : kit::Button::create({w - 35 * s, w + 30 * s, 30 * s, 30 * s});
    buyButton_->setImage("gouwuche");
    addSubview(buyButton_);
}

void CommodityCell::setCommodityInfo(const kit::Json& record, bool reducedMode) {
    showCommodity(record, reducedMode);
    totalLabel_->setText(kit::format("总需 %@", CommodityRecord::displayText(record, "num")));
    surplusLabel_->setAttributedText(TextMarker::colorFirst(
        kit::format("剩余 %@", CommodityRecord::displayText(record, "re_num")), "剩余", HighlightedText::grey()));
    // Names the product's cart button for the automation console.
    buyButton_->setIdentifier("buy-" + kit::textOf(record, "p_id"));
}
