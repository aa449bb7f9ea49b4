/*
 * Builds and fills one fixed-height row for a prize record. The constructor lays out a product
 * picture, a second fixed picture over its corner, a two-line title, a state label and a bottom
 * separator, all sized from the main screen's width when the row is built. setLogisticsCellData
 * fills those views from one JSON record each time the row is shown. It colours the state by
 * comparing it with deliveredState.
 */
#include "shop/LogisticsCell.h"

#include "ui/CommodityRecord.h"

#include "kit/ui/Screen.h"

namespace {
// The placeholder is used for the first picture at construction and again while each record's
// image URL loads.
constexpr const char* kPlaceholder = "commodityLoad";
}  // namespace

// The frame width is the screen width at construction, and the height is the class constant 90;
// the separator's y of height - 0.5 depends on that constant.
LogisticsCell::LogisticsCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    const double width = kit::Screen::main().width();
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    commodityImage_ = kit::ImageView::create({5, 10, 70, 70}, kPlaceholder);
    contentView()->addSubview(commodityImage_);
    // This picture is added after commodityImage_, so it draws above the picture's top-left 40x40
    // corner; no member keeps it because it never changes.
    contentView()->addSubview(kit::ImageView::create({0, 0, 40, 40}, "zhongjiang"));
    titleLabel_ = kit::Label::create({85, 5, width - 90, 40});
    titleLabel_->setFont(kit::Font::system(14));
    titleLabel_->setNumberOfLines(2);
    contentView()->addSubview(titleLabel_);
    stateLabel_ = kit::Label::create({85, 50, width - 90, 20});
    stateLabel_->setFont(kit::Font::system(13));
    contentView()->addSubview(stateLabel_);
    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(separator);
}

void LogisticsCell::setLogisticsCellData(const kit::Json& record) {
    const double width = kit::Screen::main().width();
    commodityImage_->setImageURL(kit::displayText(record, "img"), kPlaceholder);
    titleLabel_->setText(kit::displayText(record, "title"));
    const std::string status = kit::displayText(record, "status");
    // The comparison is an exact string match, so any other status, including an empty one, shows
    // red.
    stateLabel_->setTextColor(status == deliveredState ? kit::Color::rgb(0, 128, 0) : kit::Color::red());
    // The frame is reset before sizeToFit because a reused cell's label still has the size fitted
    // to the previous record's text; without the reset, the width would carry over from row to
    // row.
    stateLabel_->setFrame({85, 50, width - 90, 20});
    stateLabel_->setText(status);
    stateLabel_->sizeToFit();
}
