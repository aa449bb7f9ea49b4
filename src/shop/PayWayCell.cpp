/*
 * A table row for one payment type. The constructor builds a white 45-high strip with a top line,
 * a choice button and a type picture. setShopPayCellInfo shows the selected mark when the row
 * equals selectIndex and shows the picture named by cellType.
 */
#include "shop/PayWayCell.h"

#include "kit/ui/Screen.h"

PayWayCell::PayWayCell(kit::Rect frame) : kit::TableViewCell(identifier, frame) {
    setSelectionStyle(SelectionStyle::None);
    const double width = kit::Screen::main().width();
    auto row = kit::View::create({0, 0, width, 45});
    row->setBackgroundColor(kit::Color::white());
    // The strip ignores touches, button included, so a tap anywhere on it reaches the cell.
    row->setUserInteractionEnabled(false);
    contentView()->addSubview(row);
    auto line = kit::View::create({0, 0, width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    row->addSubview(line);
    selectWallButton_ = kit::Button::create({10, 12.5, 20, 20});
    row->addSubview(selectWallButton_);
    payWallImage_ = kit::ImageView::create({40, 5, 140, 35});
    row->addSubview(payWallImage_);
}

void PayWayCell::setShopPayCellInfo(int row, int selectIndex, const std::string& cellType) {
    // Row 2 with selectIndex 2 shows the selected mark; every other row shows the unselected one.
    selectWallButton_->setImage(row == selectIndex ? "selected@3x" : "noselected@3x");
    payWallImage_->setImageNamed(cellType);
    // The row is what a finger taps to choose the type.
    setIdentifier(cellType);
}
