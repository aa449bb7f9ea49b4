#include "usercenter/UserLuckyRecordCell.h"

#include "ui/Style.h"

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

UserLuckyRecordCell::UserLuckyRecordCell()
    : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), height}) {
    setUIView();
}

void UserLuckyRecordCell::setUIView() {
    const double width = kit::Screen::main().width();
    const kit::Color caption = kit::Color::black(0.6);
    setBackgroundColor(kit::Color::white());
    setSelectionStyle(SelectionStyle::None);
    headImageView_ = kit::ImageView::create({5, 10, 75, 75}, kPlaceholder);
    contentView()->addSubview(headImageView_);
    titleLabel_ = kit::Label::create({85, 8, width - 90, 40});
    titleLabel_->setFont(kit::Font::system(14));
    titleLabel_->setNumberOfLines(2);
    contentView()->addSubview(titleLabel_);
    totalLabel_ = smallLabel({85, 45, (width - 90) / 2, 20}, Palette::quietGrey());
    contentView()->addSubview(totalLabel_);

    winnersBgView_ = kit::View::create({85, 65, width - 85, 40});
    winnersBgView_->addSubview(smallLabel({0, 0, 60, 20}, caption, "幸运号码："));
    luckyNumLabel_ = smallLabel({60, 0, width - 150, 20}, kit::Color::red());
    winnersBgView_->addSubview(luckyNumLabel_);
    winnersBgView_->addSubview(smallLabel({0, 20, 60, 20}, caption, "本期参与："));
    joinLuckyNumLabel_ = smallLabel({60, 20, width - 150, 20}, caption);
    winnersBgView_->addSubview(joinLuckyNumLabel_);
    winnersBgView_->addSubview(smallLabel({0, 40, 60, 20}, caption, "揭晓时间："));
    publishTimeLabel_ = smallLabel({60, 40, width - 150, 20}, caption);
    winnersBgView_->addSubview(publishTimeLabel_);
    contentView()->addSubview(winnersBgView_);

    luckyNumButton_ = kit::Button::create({width - 100, 85, 90, 20}, "查看TA的号码");
    luckyNumButton_->setTitleFont(kit::Font::bold(13));
    luckyNumButton_->setTitleColor(Palette::nameBlue());
    luckyNumButton_->setBackgroundColor(kit::Color::white());
    luckyNumButton_->setCornerRadius(5);
    luckyNumButton_->setIdentifier("userLuckyNumButton");
    contentView()->addSubview(luckyNumButton_);

    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(separator);
}

std::string UserLuckyRecordCell::announcedText(const kit::Json& record, const char* key) {
    const std::string text = kit::displayText(record, key);
    return text.empty() ? "???" : text;
}

void UserLuckyRecordCell::setUserLuckyListCellData(const kit::Json& record) {
    headImageView_->setImageURL(kit::displayText(record, "img"), kPlaceholder);
    titleLabel_->setText(kit::displayText(record, "title"));
    totalLabel_->setText("总需：" + kit::displayText(record, "num") + "人次");
    luckyNumLabel_->setText(announcedText(record, "announce_no"));
    joinLuckyNumLabel_->setText(announcedText(record, "announce_num"));
    publishTimeLabel_->setText(announcedText(record, "announce_time"));
}
