#include "shop/FrostListCell.h"

#include "ui/CommodityRecord.h"

#include "kit/ui/Screen.h"

namespace {

constexpr const char* kPlaceholder = "commodityLoad";

std::shared_ptr<kit::Label> smallLabel(kit::Rect frame, kit::Color color, std::string text = {}) {
    auto label = kit::Label::create(frame, std::move(text));
    label->setFont(kit::Font::system(12));
    label->setTextColor(color);
    return label;
}

}  // namespace

FrostListCell::FrostListCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    const double width = kit::Screen::main().width();
    const kit::Color caption = kit::Color::black(0.6);
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    auto panel = kit::View::create({0, 0, width, height});
    panel->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(panel);
    commodityImage_ = kit::ImageView::create({5, 10, 70, 70}, kPlaceholder);
    panel->addSubview(commodityImage_);
    panel->addSubview(kit::ImageView::create({0, 0, 50, 50}, "unfreezeImage"));
    titleLabel_ = kit::Label::create({85, 5, width - 90, 40});
    titleLabel_->setFont(kit::Font::system(14));
    titleLabel_->setNumberOfLines(2);
    panel->addSubview(titleLabel_);
    panel->addSubview(smallLabel({85, 45, 60, 20}, caption, "金      额："));
    moneyLabel_ = smallLabel({145, 45, width - 150, 20}, kit::Color::red());
    panel->addSubview(moneyLabel_);
    panel->addSubview(smallLabel({85, 65, 60, 20}, caption, "解冻时间："));
    timeLabel_ = smallLabel({145, 65, width - 150, 20}, caption);
    panel->addSubview(timeLabel_);
    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    panel->addSubview(separator);
}

void FrostListCell::setFrostListCellData(const kit::Json& record) {
    commodityImage_->setImageURL(kit::displayText(record, "img"), kPlaceholder);
    titleLabel_->setText(kit::displayText(record, "title"));
    moneyLabel_->setText(kit::displayText(record, "money"));
    timeLabel_->setText(kit::displayText(record, "time"));
}
