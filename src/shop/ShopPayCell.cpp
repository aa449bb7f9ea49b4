#include "shop/ShopPayCell.h"

#include "kit/ui/Screen.h"

ShopPayCell::ShopPayCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(kit::Color::clear());
    const double width = kit::Screen::main().width();
    const double u = width / 320;
    auto panel = kit::View::create({7.5, 0, width - 15, 35 * u});
    panel->setBackgroundColor(kit::Color::rgb(255, 238, 225));
    contentView()->addSubview(panel);
    titleLabel_ = kit::Label::create({5, 5 * u, width - 100 * u, 20 * u});
    titleLabel_->setFont(kit::Font::system(14 * u));
    titleLabel_->setTextColor(kit::Color::black(0.8));
    panel->addSubview(titleLabel_);
    joinNumLabel_ = kit::Label::create({width - 85 * u, 5 * u, 40 * u, 20 * u});
    joinNumLabel_->setTextAlignment(kit::TextAlignment::Right);
    joinNumLabel_->setFont(kit::Font::system(12 * u));
    joinNumLabel_->setTextColor(kit::Color::rgb(71, 135, 169));
    panel->addSubview(joinNumLabel_);
    auto unit = kit::Label::create({width - 45 * u, 5 * u, 30 * u, 20 * u}, "人次");
    unit->setTextAlignment(kit::TextAlignment::Center);
    unit->setFont(kit::Font::system(12 * u));
    unit->setTextColor(kit::Color::black(0.6));
    panel->addSubview(unit);
}

void ShopPayCell::setShopPayCellInfo(const kit::Json& line) {
    titleLabel_->setText(kit::textOf(line, "title"));
    joinNumLabel_->setText(kit::textOf(line, "shopNum"));
}
