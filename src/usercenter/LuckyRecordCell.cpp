#include "usercenter/LuckyRecordCell.h"

#include "ui/Style.h"

#include "kit/ui/Screen.h"
#include "kit/ui/Transform.h"

#include <numbers>

namespace {

constexpr const char* kPlaceholder = "commodityLoad";

std::shared_ptr<kit::Label> smallLabel(kit::Rect frame, kit::Color color, std::string text = {}) {
    auto label = kit::Label::create(frame, std::move(text));
    label->setFont(kit::Font::system(12));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<kit::Button> stripButton(kit::Rect frame, const char* title, const char* identifier) {
    auto button = kit::Button::create(frame, title);
    button->setTitleFont(kit::Font::bold(15));
    button->setTitleColor(kit::Color::white());
    button->setCornerRadius(5);
    button->setClipsToBounds(true);
    button->setBackgroundImage("redBtn");
    button->setBackgroundImage("redBtn_s", kit::Button::State::Highlighted);
    button->setIdentifier(identifier);
    return button;
}

}  // namespace

LuckyRecordCell::LuckyRecordCell()
    : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), unfoldedHeight}) {
    setUIView();
}

void LuckyRecordCell::setUIView() {
    const double width = kit::Screen::main().width();
    const kit::Color caption = kit::Color::black(0.6);
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    setClipsToBounds(true);  // a folded row shows none of its strip

    auto card = kit::View::create({0, 0, width, foldedHeight});
    card->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(card);
    headImageView_ = kit::ImageView::create({5, 10, 70, 70}, kPlaceholder);
    card->addSubview(headImageView_);
    card->addSubview(kit::ImageView::create({0, 0, 40, 40}, "zhongjiang"));
    titleLabel_ = kit::Label::create({85, 5, width - 90, 40});
    titleLabel_->setFont(kit::Font::system(14));
    titleLabel_->setNumberOfLines(2);
    card->addSubview(titleLabel_);
    card->addSubview(smallLabel({85, 45, 60, 20}, caption, "幸运号码："));
    luckyNumLabel_ = smallLabel({145, 45, width - 150, 20}, kit::Color::red());
    card->addSubview(luckyNumLabel_);
    card->addSubview(smallLabel({85, 65, 60, 20}, caption, "揭晓时间："));
    publishTimeLabel_ = smallLabel({145, 65, width - 150, 20}, caption);
    card->addSubview(publishTimeLabel_);
    baskArrowImage_ = kit::ImageView::create({width - 25, 45, 12, 19}, "qianjin");
    card->addSubview(baskArrowImage_);
    auto separator = kit::View::create({20, foldedHeight - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    card->addSubview(separator);
    buildStrip(width);
}

void LuckyRecordCell::buildStrip(double width) {
    constexpr double stripHeight = unfoldedHeight - foldedHeight;
    menuBgView_ = kit::View::create({0, foldedHeight, width, stripHeight});
    menuBgView_->setBackgroundColor(kit::Color::rgb(219, 219, 219));
    menuBgView_->setHidden(true);
    const double buttonWidth = scaled(130, width);
    const double buttonHeight = scaled(35, width);
    luckyBaskButton_ = stripButton(
        {(width - buttonWidth) / 2, (stripHeight - buttonHeight) / 2, buttonWidth, buttonHeight}, "晒单", "luckyBask");
    menuBgView_->addSubview(luckyBaskButton_);
    shareButton_ =
        stripButton({width - scaled(165, width), (stripHeight - buttonHeight) / 2, buttonWidth, buttonHeight}, "分享",
                    "luckyShare");
    shareButton_->setHidden(true);  // nothing offers the share to a person yet
    menuBgView_->addSubview(shareButton_);
    contentView()->addSubview(menuBgView_);
}

bool LuckyRecordCell::isBasked(const kit::Json& record) {
    return kit::displayText(record, "status") == "1";
}

void LuckyRecordCell::setLuckyRecordCellData(const kit::Json& record, bool showBask) {
    headImageView_->setImageURL(kit::displayText(record, "img"), kPlaceholder);
    titleLabel_->setText(kit::displayText(record, "title"));
    luckyNumLabel_->setText(kit::displayText(record, "announce_no"));
    publishTimeLabel_->setText(kit::displayText(record, "announce_time"));
    menuBgView_->setHidden(!showBask);
    baskArrowImage_->setTransform(showBask ? kit::Transform::rotation(std::numbers::pi / 2)
                                           : kit::Transform::identity());
    luckyBaskButton_->setEnabled(!isBasked(record));
}
