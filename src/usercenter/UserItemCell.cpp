/*
 * A menu row for a collection view: create builds the icon, the placeholder title and the arrow
 * once, and setItemInfo fills them from a menu item through UserMenu. A cell made with the
 * constructor alone has no subviews.
 */
#include "usercenter/UserItemCell.h"

#include "kit/ui/Screen.h"
#include "ui/StyledLabel.h"
#include "usercenter/UserMenu.h"

UserItemCell::UserItemCell(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {}

std::shared_ptr<UserItemCell> UserItemCell::create(kit::Rect frame) {
    auto cell = std::make_shared<UserItemCell>(frame);
    cell->initDetailsView();
    return cell;
}

void UserItemCell::initDetailsView() {
    const double width = kit::Screen::main().width();
    iconView_ = kit::ImageView::create({10, 5, 35, 35});
    addSubview(iconView_);
    // Placeholder text, shown until setItemInfo sets the title.
    titleLabel_ = styledLabel({50, 15, width - 50, 15}, kit::Font::system(15), kit::Color::black(0.6), "我是标题");
    addSubview(titleLabel_);
    addSubview(kit::ImageView::create({width - 45, 10, 25, 25}, "more_arrow"));
}

void UserItemCell::setItemInfo(const kit::Json& item) {
    // The icon name is empty when the item's type is not a plain word.
    iconView_->setImageNamed(UserMenu::iconName(item));
    titleLabel_->setText(UserMenu::title(item));
}
