/*
 * Builds a reusable section header from a mark image, a bold title and two right-edge buttons that
 * share one frame. Each use then sets the title and keeps just one button visible, picked by the
 * section index.
 */
#include "catalogue/CommodityHeaderCell.h"

#include "kit/ui/Screen.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

CommodityHeaderCell::CommodityHeaderCell(kit::Rect frame) : kit::ReusableView(identifier, frame) { initDetailsView(); }

std::shared_ptr<CommodityHeaderCell> CommodityHeaderCell::create(kit::Rect frame) {
    return std::make_shared<CommodityHeaderCell>(frame);
}

void CommodityHeaderCell::initDetailsView() {
    const double screenWidth = kit::Screen::main().width();
    hotImage_ = kit::ImageView::create({0, 0, 67, 40}, "main_hot");
    addSubview(hotImage_);
    titleLabel_ = styledLabel({14, 10, screenWidth - 90, 20}, kit::Font::bold(13), kit::Color::black(0.8));
    addSubview(titleLabel_);

    // Both buttons get the same frame, so they lie stacked until setHeaderTitle hides one of them.
    auto makeButton = [&](const char* title) {
        auto button = kit::Button::create({screenWidth - 55, 10, 40, 20}, title);
        button->setTitleFont(kit::Font::bold(15));
        button->setTitleColor(Palette::nameBlue());
        addSubview(button);
        return button;
    };
    moreButton_ = makeButton("更多");
    ruleButton_ = makeButton("说明");
}

void CommodityHeaderCell::setHeaderTitle(std::string title, int headIndex) {
    // The title replaces the fixed identifier that the constructor passed to the base view.
    setIdentifier(title);
    titleLabel_->setText(std::move(title));
    // For example, headIndex 1 shows the rule button and hides the more button, while 0 or 2 does
    // the reverse.
    ruleButton_->setHidden(headIndex != 1);
    moreButton_->setHidden(headIndex == 1);
}
