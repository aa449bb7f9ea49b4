/*
 * Builds one tile of the latest-announced grid and fills it from a period record. The constructor
 * lays out the picture, a two-line title and two panels that share one frame at y 190: the winner
 * block and the countdown block. setPublishInfo shows only one of the two, chosen by whether
 * AnnouncementCountdown::bind reports a running countdown. A running countdown posts
 * refreshPublishList with the tile's index when it ends. prepareForReuse resets the countdown
 * label, so a recycled tile does not go on counting for the record it showed before.
 */
#include "catalogue/PublishCell.h"

#include "catalogue/CatalogueNotifications.h"
#include "kit/ui/Screen.h"
#include "ui/AnnouncementCountdown.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

#include <string>

PublishCell::PublishCell(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {
    setBackgroundColor(kit::Color::white());
    initDetailsView();
}

std::shared_ptr<PublishCell> PublishCell::create(kit::Rect frame) { return std::make_shared<PublishCell>(frame); }

void PublishCell::initDetailsView() {
    const double cw = frame().width;
    const double valueWidth = scaledNarrow(90);

    // The picture is centred across the tile: x is (cw - scaled(130)) / 2.
    commodityImageView_ = kit::ImageView::create({(cw - scaled(130)) / 2, scaled(10), scaled(130), scaled(130)});
    addSubview(commodityImageView_);

    titleLabel_ =
        styledLabel({scaled(10), scaled(150), scaled(165), scaled(40)}, kit::Font::system(12), kit::Color::black(0.8));
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);

    userInfoView_ = kit::View::create({0, scaled(190), cw, scaled(100)});
    addSubview(userInfoView_);
    // Captions are a fixed 60 points wide, and addRow places each value at scaled(10) + 60, right
    // after its caption.
    auto addCaption = [&](const char* caption, double y) {
        userInfoView_->addSubview(
            styledLabel({scaled(10), y, 60, scaled(20)}, kit::Font::system(12), kit::Color::black(0.6), caption));
    };
    auto addRow = [&](const char* caption, double y, kit::Color valueColor) {
        addCaption(caption, y);
        auto value = styledLabel({scaled(10) + 60, y, valueWidth, scaled(20)}, kit::Font::system(12), valueColor);
        userInfoView_->addSubview(value);
        return value;
    };
    // The rows are 20 scaled points apart: name at 0, lucky number at 20, shares at 40, the time
    // caption at 60 and the time itself at 80. They fill the 100-high userInfoView_.
    userNameLabel_ = addRow("获奖用户：", 0, kit::Color::rgb(0, 44, 247));
    userNameLabel_->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
    luckyNumLabel_ = addRow("幸运号码：", scaled(20), Palette::luckyNumberRed());
    joinNumLabel_ = addRow("参与次数：", scaled(40), kit::Color::black(0.6));
    // The time, to the millisecond, is wider than the value column: it takes the whole row under
    // its caption, where it fits on one line.
    addCaption("揭晓时间：", scaled(60));
    publishTimeLabel_ =
        styledLabel({scaled(10), scaled(80), cw - scaled(20), scaled(20)}, kit::Font::system(12), Palette::quietGrey());
    userInfoView_->addSubview(publishTimeLabel_);

    // Same frame as userInfoView_, hidden until a fill finds a running countdown.
    countDownView_ = kit::View::create({0, scaled(190), cw, scaled(100)});
    countDownView_->setHidden(true);
    addSubview(countDownView_);
    auto caption = styledLabel({scaled(10), scaled(20), 100, scaled(20)}, kit::Font::system(15), kit::Color::black(0.8),
                               "倒计时：");
    countDownView_->addSubview(caption);
    countDownLabel_ = kit::CountdownLabel::create({50, scaled(50), 100, 30});
    countDownLabel_->setFont(kit::Font::system(13));
    countDownLabel_->setTextColor(kit::Color::red());
    countDownView_->addSubview(countDownLabel_);
}

void PublishCell::setPublishInfo(const kit::Json& record, int index, bool reducedMode) {
    commodityImageView_->setImageURL(kit::displayText(record, "img"), "commodityLoad");
    titleLabel_->setText(CommodityRecord::displayTitle(record, reducedMode));

    // bind returns whether a countdown is running for this record. The index travels as text, and
    // PublishViewController::refreshPublishData parses it back to find the tile.
    const bool counting = AnnouncementCountdown::bind(
        *countDownLabel_, record,
        AnnouncementCountdown::posting(CatalogueNotifications::refreshPublishList, std::to_string(index)));
    userInfoView_->setHidden(counting);
    countDownView_->setHidden(!counting);
    // The winner labels keep their old text here, but their panel is hidden, so it does not show.
    if (counting) return;
    userNameLabel_->setText(CommodityRecord::announcedText(record, "announce_name"));
    luckyNumLabel_->setText(CommodityRecord::announcedText(record, "announce_no"));
    joinNumLabel_->setText(CommodityRecord::announcedShareCount(record));
    publishTimeLabel_->setText(CommodityRecord::announcedText(record, "announce_time"));
}

// Stops the countdown of the record this tile showed before it is reused for another.
void PublishCell::prepareForReuse() { countDownLabel_->reset(); }
