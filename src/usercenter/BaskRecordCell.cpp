/*
 * Builds and fills the list row for one bask post. The constructor lays out a white card holding
 * the title, the poster's name, the time, a 70-point photo and a text label. setBaskRecordCellData
 * later writes a record's fields into those views. The text label is refitted on every fill and
 * capped at maxTextHeight, so a long text is cut off while the row keeps its fixed height.
 */
#include "usercenter/BaskRecordCell.h"

#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "usercenter/BaskRecord.h"

#include "kit/ui/Screen.h"

#include <algorithm>

namespace {

constexpr const char* kPlaceholder = "commodityLoad";

}  // namespace

BaskRecordCell::BaskRecordCell(const char* reuseIdentifier)
    : ScreenWideCell(reuseIdentifier, height, kit::Color::clear()) {
    setUIView();
}

void BaskRecordCell::setUIView() {
    const double width = kit::Screen::main().width();
    // The card starts 5 points down and is height - 5 = 140 high, so its bottom meets the cell's
    // 145-point bottom edge.
    auto card = kit::View::create({5, 5, width - 10, height - 5});
    card->setBackgroundColor(kit::Color::white());
    contentView()->addSubview(card);
    titleLabel_ = styledLabel({5, 2, width - 15, 40}, kit::Font::system(15), kit::Color::black());
    titleLabel_->setNumberOfLines(2);
    card->addSubview(titleLabel_);
    nameLabel_ = styledLabel({8, 40, width / 2, 20}, kit::Font::system(13), Palette::linkBlue());
    card->addSubview(nameLabel_);
    // The label is width / 2 wide and starts at width - 15 - width / 2, so its right edge is at
    // width - 15. That is 5 points inside the card, which is width - 10 wide.
    timeLabel_ =
        styledLabel({width - 15 - width / 2, 40, width / 2, 20}, kit::Font::system(13), kit::Color::black(0.6));
    timeLabel_->setTextAlignment(kit::TextAlignment::Right);
    card->addSubview(timeLabel_);
    photoView_ = kit::ImageView::create({10, 60, 70, 70}, kPlaceholder);
    card->addSubview(photoView_);
    // The text sits right of the photo, which spans x 10 to 80, and ends at width - 15 like the
    // time label.
    textLabel_ = styledLabel({100, 70, width - 115, 20}, kit::Font::system(13), kit::Color::black(0.6));
    textLabel_->setNumberOfLines(0);
    card->addSubview(textLabel_);
}

std::string BaskRecordCell::firstPhoto(const kit::Json& record) {
    const auto photos = BaskRecord::photosOf(record);
    // With no usable photo the empty string is passed on, and the image view is left to its
    // placeholder argument.
    return photos.empty() ? "" : photos.front();
}

void BaskRecordCell::setBaskRecordCellData(const kit::Json& record) {
    titleLabel_->setText(kit::displayText(record, "title"));
    nameLabel_->setText(kit::displayText(record, "announce_name"));
    timeLabel_->setText(kit::displayText(record, "bask_time"));
    photoView_->setImageURL(firstPhoto(record), kPlaceholder);
    textLabel_->setText(kit::displayText(record, "text"));
    kit::Rect frame = textLabel_->frame();
    // The 10000-point bound leaves the height effectively free, so the text's whole height is
    // measured first. For example, a fitted 90 becomes 60. The label starts at y 70, so 70 + 60 =
    // 130 stays inside the 140-point card.
    const double fitted = textLabel_->sizeThatFits({frame.width, 10000}).height;
    frame.height = std::min(fitted, maxTextHeight);
    textLabel_->setFrame(frame);
}
