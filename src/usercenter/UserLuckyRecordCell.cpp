/*
 * Builds a win row once, in the constructor, and fills it per record in setUserLuckyListCellData.
 * The three captioned values are reached by index 0 to 2 through the header's accessors, in the
 * order of the captions passed to CaptionedValues::create. The lucky-number button gets no action
 * here: its owner assigns onTap each time it configures the cell.
 */
#include "usercenter/UserLuckyRecordCell.h"

#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/WhiteButton.h"

#include "kit/ui/Screen.h"

namespace {

constexpr const char* kPlaceholder = "commodityLoad";

}  // namespace

// The row height of 130 is passed to the base, and setUIView uses the same height to place the
// separator.
UserLuckyRecordCell::UserLuckyRecordCell() : ScreenWideCell(identifier, height, kit::Color::white()) { setUIView(); }

void UserLuckyRecordCell::setUIView() {
    const double width = kit::Screen::main().width();
    headImageView_ = kit::ImageView::create({5, 10, 75, 75}, kPlaceholder);
    contentView()->addSubview(headImageView_);
    titleLabel_ = kit::Label::create({85, 8, width - 90, 40});
    titleLabel_->setFont(kit::Font::system(14));
    titleLabel_->setNumberOfLines(2);
    contentView()->addSubview(titleLabel_);
    // Spans half of the text column, under a two-line title that reaches y 48.
    totalLabel_ = styledLabel({85, 45, (width - 90) / 2, 20}, kit::Font::system(12), Palette::quietGrey());
    contentView()->addSubview(totalLabel_);
    // The caption order fixes the indices: 0 is the lucky number, 1 is the winner's shares and 2
    // is the announcement time.
    winners_ = CaptionedValues::create({85, 65}, width - 85, {"幸运号码：", "本期参与：", "揭晓时间："});
    contentView()->addSubview(winners_);

    // Sits at y 85 to 105, below the value rows that start at y 65.
    luckyNumButton_ = makeWhiteButton({width - 100, 85, 90, 20}, "查看TA的号码", Palette::nameBlue(), 13);
    luckyNumButton_->setIdentifier("userLuckyNumButton");
    contentView()->addSubview(luckyNumButton_);

    // Starts at y 129.5 with a height of 0.5, so it ends exactly on the 130-point bottom edge.
    auto separator = kit::View::create({20, height - 0.5, width - 20, 0.5});
    separator->setBackgroundColor(kit::Color::black(0.2));
    contentView()->addSubview(separator);
}

void UserLuckyRecordCell::setUserLuckyListCellData(const kit::Json& record) {
    headImageView_->setImageURL(kit::displayText(record, "img"), kPlaceholder);
    titleLabel_->setText(kit::displayText(record, "title"));
    // For example, num "100" gives "总需：100人次".
    totalLabel_->setText("总需：" + kit::displayText(record, "num") + "人次");
    luckyNumLabel()->setText(CommodityRecord::announcedText(record, "announce_no"));
    joinLuckyNumLabel()->setText(CommodityRecord::announcedText(record, "announce_num"));
    publishTimeLabel()->setText(CommodityRecord::announcedText(record, "announce_time"));
}
