/*
 * Builds the 80×50 category row: a 13.5-point title and a 1-point grey line at y 49 along its
 * bottom. setShopTypeTitle sets both the name and its colour on each call, red when selected and
 * black otherwise, so a reused row never keeps an old colour.
 */
#include "catalogue/ShopTypeCell.h"

ShopTypeCell::ShopTypeCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    titleLabel_ = kit::Label::create({10, 10, 70, 30});
    titleLabel_->setFont(kit::Font::system(13.5));
    contentView()->addSubview(titleLabel_);
    auto line = kit::View::create({10, 49, 70, 1});
    line->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(line);
}

void ShopTypeCell::setShopTypeTitle(std::string title, bool isSelect) {
    titleLabel_->setText(std::move(title));
    titleLabel_->setTextColor(isSelect ? kit::Color::red() : kit::Color::black());
}
