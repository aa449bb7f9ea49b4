/*
 * Builds a fixed-layout order row for the payment screen: a tinted panel with the product title on
 * the left and the share count, followed by a constant unit label, on the right.
 * setShopPayCellInfo fills the two labels from a cart line's title and shopNum.
 */
#include "shop/ShopPayCell.h"

#include "kit/ui/Screen.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

ShopPayCell::ShopPayCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    const double width = kit::Screen::main().width();
    // The panel is inset 7.5 on each side and is scaledNarrow(35) high, the same height the
    // payment screen gives these rows.
    auto panel = kit::View::create({7.5, 0, width - 15, scaledNarrow(35)});
    panel->setBackgroundColor(kit::Color::rgb(255, 238, 225));
    contentView()->addSubview(panel);
    titleLabel_ = styledLabel({5, scaledNarrow(5), width - scaledNarrow(100), scaledNarrow(20)},
                              kit::Font::system(scaledNarrow(14)), kit::Color::black(0.8));
    panel->addSubview(titleLabel_);
    joinNumLabel_ = kit::Label::create({width - scaledNarrow(85), scaledNarrow(5), scaledNarrow(40), scaledNarrow(20)});
    joinNumLabel_->setTextAlignment(kit::TextAlignment::Right);
    joinNumLabel_->setFont(kit::Font::system(scaledNarrow(12)));
    joinNumLabel_->setTextColor(Palette::nameBlue());
    panel->addSubview(joinNumLabel_);
    auto unit =
        kit::Label::create({width - scaledNarrow(45), scaledNarrow(5), scaledNarrow(30), scaledNarrow(20)}, "人次");
    unit->setTextAlignment(kit::TextAlignment::Center);
    unit->setFont(kit::Font::system(scaledNarrow(12)));
    unit->setTextColor(kit::Color::black(0.6));
    panel->addSubview(unit);
}

void ShopPayCell::setShopPayCellInfo(const kit::Json& line) {
    titleLabel_->setText(kit::displayText(line, "title"));
    joinNumLabel_->setText(kit::displayText(line, "shopNum"));
}
