/*
 * Lays out a hot-grid product cell whose sizes all follow its own width. The picture is a square
 * that width less scaled(50), with the texts, progress bar and cart button placed below it. A cell
 * at least a third of the screen wide gets larger fonts, a thicker bar and a bigger button.
 * setCommodityInfo fills the shared parts through showCommodity, writes the total as plain text
 * and shows the remaining count in red with a grey prefix.
 */
#include "catalogue/CommodityCell.h"

#include "catalogue/HighlightedText.h"
#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"

CommodityCell::CommodityCell(kit::Rect frame) : CommodityCellBase(identifier, frame) { initDetailsView(); }

std::shared_ptr<CommodityCell> CommodityCell::create(kit::Rect frame) { return std::make_shared<CommodityCell>(frame); }

void CommodityCell::initDetailsView() {
    const double screenWidth = kit::Screen::main().width();
    const double w = frame().width;
    // On a 375-wide screen, cells 125 or wider use the wide layout; a 120-wide cell uses the
    // narrow one.
    const bool wide = w >= screenWidth / 3;

    // Being square and as wide as the cell minus the insets, the picture grows with the cell, so
    // every text below it is placed at an offset from w.
    commodityImage_ = kit::ImageView::create({scaled(25), scaled(15), w - scaled(50), w - scaled(50)});
    addSubview(commodityImage_);

    titleLabel_ = kit::Label::create({scaled(10), w - scaled(wide ? 25 : 15), w - scaled(20), scaled(40)});
    titleLabel_->setFont(kit::Font::system(wide ? 12 : 11));
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextColor(kit::Color::black(0.8));
    addSubview(titleLabel_);

    totalLabel_ = styledLabel({scaled(10), w + scaled(wide ? 15 : 21), w - scaled(50), scaled(20)},
                              kit::Font::system(wide ? 11 : 10), Palette::quietGrey());
    addSubview(totalLabel_);

    progressView_ = wide ? HiProgressView::create({scaled(10), w + scaled(39), w - scaled(70), scaled(7)}, 0)
                         : HiProgressView::create({scaled(10), w + scaled(44), w - scaled(55), scaled(4)}, 0);
    addSubview(progressView_);

    // The red here shows through only after the "剩余" prefix, which setCommodityInfo greys.
    surplusLabel_ =
        styledLabel({scaled(10), w + scaled(50), w - scaled(50), scaled(20)}, kit::Font::system(11), kit::Color::red());
    addSubview(surplusLabel_);

    buyButton_ = wide ? kit::Button::create({w - scaled(50), w + scaled(18), scaled(40), scaled(40)})
                      : kit::Button::create({w - scaled(35), w + scaled(30), scaled(30), scaled(30)});
    buyButton_->setImage("gouwuche");
    addSubview(buyButton_);
}

void CommodityCell::setCommodityInfo(const kit::Json& record, bool reducedMode) {
    showCommodity(record, reducedMode);
    // The total is plain text with no coloured prefix.
    totalLabel_->setText(kit::format("总需 %@", kit::displayText(record, "num")));
    surplusLabel_->setAttributedText(TextMarker::colorFirst(kit::format("剩余 %@", kit::displayText(record, "re_num")),
                                                            "剩余", Palette::quietGrey()));
    // Names the product's cart button for the automation console.
    buyButton_->setIdentifier("buy-" + kit::textOf(record, "p_id"));
}
