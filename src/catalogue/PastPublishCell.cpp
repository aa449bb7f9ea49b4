/*
 * Lays out one 150-point row for an announced period: a grey strip holding the period title, over
 * a white panel with a round avatar, a column of grey captions at x 90 and their values at x 155.
 * The views are built once in the constructor. setPastPublishCellData only writes text and the
 * avatar URL, so the owner of the row sets the name button's tap.
 */
#include "catalogue/PastPublishCell.h"

#include "kit/ui/Screen.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

#include <string>

namespace {

// Every row text shares the 13-point system font, with an optional fixed caption.
std::shared_ptr<kit::Label> rowLabel(kit::Rect frame, kit::Color color, std::string text = {}) {
    return styledLabel(frame, kit::Font::system(13), color, std::move(text));
}

}  // namespace

// The 150-point height matches kRowHeight in PastPublishViewController.
PastPublishCell::PastPublishCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), 150}) {
    const double w = kit::Screen::main().width();
    const kit::Color grey = kit::Color::lightGray();
    setBackgroundColor(kit::Color::clear());
    setSelectionStyle(SelectionStyle::None);

    // The strip and panel are inset 10 on each side, hence w - 20; the panel starts at y 32.5,
    // just below the strip's 2.5 + 30.
    auto strip = kit::View::create({10, 2.5, w - 20, 30});
    strip->setBackgroundColor(kit::Color::rgb(218, 218, 218));
    pastNumLabel_ = rowLabel({10, 0, w, 30}, kit::Color::black());
    pastNumLabel_->setFont(kit::Font::bold(13));
    strip->addSubview(pastNumLabel_);
    contentView()->addSubview(strip);

    auto panel = kit::View::create({10, 32.5, w - 20, 115});
    panel->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(panel);

    headImageView_ = kit::ImageView::create({10, 10, 70, 70}, "head");
    // A radius of 35, half the 70-point side, clips the avatar to a circle.
    headImageView_->setCornerRadius(35);
    headImageView_->setClipsToBounds(true);
    panel->addSubview(headImageView_);

    panel->addSubview(rowLabel({90, 7.5, 80, 20}, grey, "获奖用户："));
    // At x 155 inside a panel at x 10, a width of w - 190 ends the button 25 points before the
    // screen edge.
    userNameButton_ = kit::Button::create({155, 7.5, w - 190, 20});
    userNameButton_->setTitleFont(kit::Font::system(13));
    userNameButton_->setTitleColor(kit::Color::rgb(30, 151, 245));
    userNameButton_->setTitleAlignment(kit::TextAlignment::Left);
    panel->addSubview(userNameButton_);

    tempUserIP_ = rowLabel({90, 27.5, w - 120, 20}, kit::Color::rgb(32, 118, 0));
    panel->addSubview(tempUserIP_);
    panel->addSubview(rowLabel({90, 47.5, 80, 20}, grey, "用户 I D ："));
    userIdLabel_ = rowLabel({155, 47.5, 80, 20}, grey);
    panel->addSubview(userIdLabel_);
    panel->addSubview(rowLabel({90, 67.5, 80, 20}, grey, "幸运号码："));
    luckyNumLabel_ = rowLabel({155, 67.5, 80, 20}, Palette::luckyNumberRed());
    panel->addSubview(luckyNumLabel_);
    panel->addSubview(rowLabel({90, 87.5, 80, 20}, grey, "本期参与："));
    joinNumLabel_ = rowLabel({155, 87.5, 80, 20}, kit::Color::rgb(30, 151, 245));
    panel->addSubview(joinNumLabel_);
}

void PastPublishCell::setPastPublishCellData(const kit::Json& record) {
    pastNumLabel_->setText(kit::displayText(record, "title"));
    headImageView_->setImageURL(kit::displayText(record, "announce_img"), "head");
    userNameButton_->setTitle(CommodityRecord::announcedText(record, "announce_name"));
    tempUserIP_->setText(kit::displayText(record, "ip"));
    userIdLabel_->setText(CommodityRecord::announcedText(record, "announce_id"));
    luckyNumLabel_->setText(CommodityRecord::announcedText(record, "announce_no"));
    // A fixed suffix is appended to the share count.
    joinNumLabel_->setText(CommodityRecord::announcedText(record, "announce_num") + "次");
}
