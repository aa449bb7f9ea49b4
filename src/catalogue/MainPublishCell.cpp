/*
 * Shows up to three announcement records in three fixed tiles: a large tile on the left and two
 * stacked tiles on the right, split by two thin divider lines. The constructor builds every tile
 * once, and setPublishInfo then refills them for each record list. setPublishInfo first stops
 * every countdown, hides all tiles, and fills and shows one tile per record present. fillTile
 * either binds the winner label as a countdown that posts refreshMainPulishCell with the tile's
 * index, or writes the announced winner line. prepareForReuse stops the countdowns so a reused
 * cell's timers cannot report on records it no longer shows.
 */
#include "catalogue/MainPublishCell.h"

#include "catalogue/CatalogueNotifications.h"
#include "catalogue/HighlightedText.h"
#include "kit/foundation/Format.h"
#include "kit/ui/Screen.h"
#include "ui/AnnouncementCountdown.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

#include <string>

MainPublishCell::MainPublishCell(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) { initDetailsView(); }

std::shared_ptr<MainPublishCell> MainPublishCell::create(kit::Rect frame) {
    return std::make_shared<MainPublishCell>(frame);
}

void MainPublishCell::initDetailsView() {
    // The large tile is scaled(172) wide and 161 high; the right tiles are 80 high at y 0 and y
    // 81, leaving the 1-point row at y 80 for lineView1_.
    const kit::Rect tileFrames[tileCount] = {
        {0, 0, scaled(172), 161}, {scaled(172), 0, scaled(203), 80}, {scaled(172), 81, scaled(203), 80}};
    for (int i = 0; i < tileCount; ++i) {
        Tile& tile = tiles_[i];
        const bool large = i == 0;
        tile.view = kit::View::create(tileFrames[i]);
        tile.view->setBackgroundColor(kit::Color::white());
        // Tags run 55550 to 55552, and MainViewController::publishViewTapped subtracts
        // firstTileTag to get back the record index.
        tile.view->setTag(firstTileTag + i);
        addSubview(tile.view);

        // The large picture is centred horizontally: 90 points wide at x = (scaled(172) - 90) / 2.
        tile.commodityImage = kit::ImageView::create(large ? kit::Rect{(scaled(172) - 90) / 2, 10, 90, 90}
                                                           : kit::Rect{scaled(8), 20, scaled(50), scaled(50)});
        tile.view->addSubview(tile.commodityImage);

        // Kept per tile so fillTile can restore 11 or 10.5 after a countdown has switched the
        // label to bold 12.
        tile.announcedFontSize = large ? 11 : 10.5;
        tile.winnerLabel = kit::CountdownLabel::create(large ? kit::Rect{scaled(10), 105, scaled(152), 20}
                                                             : kit::Rect{scaled(68), 55, scaled(120), 20});
        tile.winnerLabel->setFont(kit::Font::bold(tile.announcedFontSize));
        tile.winnerLabel->setTextAlignment(kit::TextAlignment::Center);
        tile.winnerLabel->setTextColor(kit::Color::red());
        tile.winnerLabel->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
        tile.view->addSubview(tile.winnerLabel);

        tile.titleLabel = kit::Label::create(large ? kit::Rect{scaled(10), 125, scaled(152), 35}
                                                   : kit::Rect{scaled(68), 10, scaled(130), 40});
        tile.titleLabel->setFont(kit::Font::system(12));
        tile.titleLabel->setTextAlignment(large ? kit::TextAlignment::Center : kit::TextAlignment::Left);
        tile.titleLabel->setNumberOfLines(2);
        tile.titleLabel->setTextColor(kit::Color::black(0.8));
        tile.view->addSubview(tile.titleLabel);
    }
    lineView_ = kit::View::create({scaled(171.5), 0, 1, 161});
    lineView_->setBackgroundColor(kit::Color::black(0.1));
    addSubview(lineView_);
    lineView1_ = kit::View::create({scaled(172), 80, scaled(203), 1});
    lineView1_->setBackgroundColor(kit::Color::black(0.1));
    addSubview(lineView1_);
}

void MainPublishCell::setPublishInfo(const kit::Json& list, bool reducedMode) {
    // Stopped before refilling, so a countdown started for an earlier list cannot fire with an
    // index whose record has changed.
    stopCountdowns();
    const std::size_t count = list.is_array() ? list.size() : 0;
    // The line separates the two right tiles, so it is hidden when fewer than two records exist; a
    // non-array list counts as 0 and hides every tile.
    lineView1_->setHidden(count < 2);
    for (int i = 0; i < tileCount; ++i) {
        // Every tile is hidden first, so tiles past the record count stay hidden; records after
        // the third are ignored.
        tiles_[i].view->setHidden(true);
        if (static_cast<std::size_t>(i) < count) {
            fillTile(i, list[i], reducedMode);
            tiles_[i].view->setHidden(false);
        }
    }
}

void MainPublishCell::prepareForReuse() { stopCountdowns(); }

void MainPublishCell::fillTile(int index, const kit::Json& record, bool reducedMode) {
    Tile& tile = tiles_[index];
    tile.commodityImage->setImageURL(kit::displayText(record, "img"), "commodityLoad");
    tile.titleLabel->setText(CommodityRecord::displayTitle(record, reducedMode));
    // When bind takes the record, the label counts down and posts the tile index as text, which
    // refreshMainPulishCell parses back into a position in the list.
    if (AnnouncementCountdown::bind(
            *tile.winnerLabel, record,
            AnnouncementCountdown::posting(CatalogueNotifications::refreshMainPulishCell, std::to_string(index)))) {
        tile.winnerLabel->setFont(kit::Font::bold(12));
        tile.winnerLabel->setTextColor(kit::Color::red());
        return;
    }
    // No countdown: the tile's own size replaces the bold 12 a previous countdown may have set.
    tile.winnerLabel->setFont(kit::Font::bold(tile.announcedFontSize));
    tile.winnerLabel->setAttributedText(
        HighlightedText::greyingEnds(kit::format("恭喜 %@ 获得", kit::displayText(record, "announce_name")), 2));
}

void MainPublishCell::stopCountdowns() {
    // Each tile's label is reset, whether or not it was counting down.
    for (Tile& tile : tiles_) tile.winnerLabel->reset();
}
