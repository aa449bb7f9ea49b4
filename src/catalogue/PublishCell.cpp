#include "catalogue/PublishCell.h"

#include "catalogue/CatalogueNotifications.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "net/TYSignUtil.h"
#include "ui/CommodityRecord.h"

#include <string>

PublishCell::PublishCell(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {
    setBackgroundColor(kit::Color::white());
    initDetailsView();
}

std::shared_ptr<PublishCell> PublishCell::create(kit::Rect frame) { return std::make_shared<PublishCell>(frame); }

void PublishCell::initDetailsView() {
    const double screenWidth = kit::Screen::main().width();
    const double s = screenWidth / 375;
    const double cw = frame().width;
    const double valueWidth = screenWidth / 320 * 90;

    commodityImageView_ = kit::ImageView::create({(cw - 130 * s) / 2, 10 * s, 130 * s, 130 * s});
    addSubview(commodityImageView_);

    titleLabel_ = kit::Label::create({10 * s, 150 * s, 165 * s, 40 * s});
    titleLabel_->setFont(kit::Font::system(12));
    titleLabel_->setTextColor(kit::Color::black(0.8));
    titleLabel_->setNumberOfLines(2);
    addSubview(titleLabel_);

    userInfoView_ = kit::View::create({0, 190 * s, cw, 100 * s});
    addSubview(userInfoView_);
    auto addRow = [&](const char* caption, double y, double valueHeight, kit::Color valueColor) {
        auto captionLabel = kit::Label::create({10 * s, y, 60, 20 * s}, caption);
        captionLabel->setFont(kit::Font::system(12));
        captionLabel->setTextColor(kit::Color::black(0.6));
        userInfoView_->addSubview(captionLabel);
        auto value = kit::Label::create({10 * s + 60, y, valueWidth, valueHeight});
        value->setFont(kit::Font::system(12));
        value->setTextColor(valueColor);
        userInfoView_->addSubview(value);
        return value;
    };
    userNameLabel_ = addRow("获奖用户：", 0, 20 * s, kit::Color::rgb(0, 44, 247));
    userNameLabel_->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
    luckyNumLabel_ = addRow("幸运号码：", 20 * s, 20 * s, kit::Color::rgb(206, 0, 32));
    joinNumLabel_ = addRow("参与次数：", 40 * s, 20 * s, kit::Color::black(0.6));
    publishTimeLabel_ = addRow("揭晓时间：", 60 * s, 30, kit::Color::rgb(170, 170, 170));
    publishTimeLabel_->setNumberOfLines(2);

    countDownView_ = kit::View::create({0, 190 * s, cw, 100 * s});
    countDownView_->setHidden(true);
    addSubview(countDownView_);
    auto caption = kit::Label::create({10 * s, 20 * s, 100, 20 * s}, "倒计时：");
    caption->setFont(kit::Font::system(15));
    caption->setTextColor(kit::Color::black(0.8));
    countDownView_->addSubview(caption);
    countDownLabel_ = kit::CountdownLabel::create({50, 50 * s, 100, 30});
    countDownLabel_->setFont(kit::Font::system(13));
    countDownLabel_->setTextColor(kit::Color::rgb(255, 0, 0));
    countDownView_->addSubview(countDownLabel_);
}

void PublishCell::setPublishInfo(const kit::Json& record, int index, bool reducedMode) {
    countDownLabel_->reset();
    commodityImageView_->setImageURL(CommodityRecord::displayText(record, "img"), "commodityLoad");
    titleLabel_->setText(CommodityRecord::displayTitle(record, reducedMode));

    const auto seconds = TYSignUtil::secondsUntilTime(CommodityRecord::announceTime(record));
    const bool counting = seconds >= 1;
    userInfoView_->setHidden(counting);
    countDownView_->setHidden(!counting);
    if (counting) {
        // To the announcement itself, not whole seconds short of it, so the reload at its end
        // finds the winner drawn.
        countDownLabel_->start(static_cast<double>(CommodityRecord::announceTime(record)), [index] {
            kit::NotificationCenter::defaultCenter().post(CatalogueNotifications::refreshPublishList,
                                                          std::to_string(index));
        });
        return;
    }
    userNameLabel_->setText(CommodityRecord::announcedText(record, "announce_name"));
    luckyNumLabel_->setText(CommodityRecord::announcedText(record, "announce_no"));
    joinNumLabel_->setText(CommodityRecord::announcedShareCount(record));
    publishTimeLabel_->setText(CommodityRecord::announcedText(record, "announce_time"));
}

void PublishCell::prepareForReuse() { countDownLabel_->reset(); }
