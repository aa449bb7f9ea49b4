/*
 * Builds a 60-high purchase row: a grey vertical line behind a 45-point avatar, the nickname with
 * IP text above, and the share count with its time below. setBuyRecordCellData fills the row from
 * a record. The two static helpers do the colouring: blue on the nickname and red on the bracketed
 * count.
 */
#include "catalogue/BuyRecordCell.h"

#include "kit/ui/Screen.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/TextMarker.h"

BuyRecordCell::BuyRecordCell() : kit::TableViewCell(identifier, {0, 0, kit::Screen::main().width(), 60}) {
    setUIView();
}

void BuyRecordCell::setUIView() {
    const double w = kit::Screen::main().width();
    setBackgroundColor(kit::Color::clear());
    setSelectionStyle(SelectionStyle::None);

    // Runs through the whole row behind the avatar, so that the rows form one timeline.
    auto timeline = kit::View::create({26.5, 0, 2, 60});
    timeline->setBackgroundColor(Palette::quietGrey());
    contentView()->addSubview(timeline);

    headImageView_ = kit::ImageView::create({5, 7.5, 45, 45}, "head");
    // Clipping together with the radius rounds the avatar's corners.
    headImageView_->setCornerRadius(25);
    headImageView_->setClipsToBounds(true);
    contentView()->addSubview(headImageView_);

    userNameLabel_ = kit::Label::create({60, 0, w - 65, 30});
    userNameLabel_->setFont(kit::Font::system(12));
    userNameLabel_->setNumberOfLines(2);
    userNameLabel_->setTextColor(Palette::quietGrey());
    contentView()->addSubview(userNameLabel_);

    joinNumLabel_ = styledLabel({60, 35, w - 65, 15}, kit::Font::system(12), Palette::quietGrey());
    contentView()->addSubview(joinNumLabel_);
}

void BuyRecordCell::setBuyRecordCellData(const kit::Json& record) {
    // Keeps the picture already shown until the avatar arrives.
    headImageView_->setImageURL(kit::displayText(record, "img"), headImageView_->imageName());
    const std::string nickName = kit::displayText(record, "nickname");
    // The nickname and IP text are joined with no separator, and colorFirst colours the first
    // place the nickname occurs, which is the start of the joined text.
    userNameLabel_->setAttributedText(changeWithString(nickName + kit::displayText(record, "ip"), nickName));
    // A num of 3 gives "参与了[3]次 " followed by the time, and changeJoinWithString turns the "3"
    // red.
    joinNumLabel_->setAttributedText(changeJoinWithString("参与了[" + kit::displayText(record, "num") + "]次 " +
                                                          kit::displayText(record, "rec_time")));
}

kit::AttributedText BuyRecordCell::changeWithString(const std::string& text, const std::string& nickName) {
    return TextMarker::colorFirst(text, nickName, Palette::nameBlue());
}

kit::AttributedText BuyRecordCell::changeJoinWithString(const std::string& text) {
    return TextMarker::colorBetween(text, "[", "]", kit::Color::red());
}
