/*
 * Tests the two announcement tiles. record builds a record whose announce_countdown is an absolute
 * whole-second time taken from the fake clock. A negative offset gives a time already past, and
 * with a winner name the record counts as announced. endsPosted observes one notification name,
 * advances the clock 20 seconds, which covers every offset used, drains, and returns the posted
 * texts. Each test fills a tile, refills or reuses it, then checks which countdowns still post.
 */
#include "support/RequestTestFixture.h"

#include "catalogue/MainPublishCell.h"
#include "catalogue/PublishCell.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TextLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using kit::Json;

// A countdown belongs to the record a tile shows: refilling or reusing the tile stops it, so an
// old countdown can neither post its end nor overwrite the newer text.
class AnnouncementCellsTest : public RequestTestFixture {
protected:
    static Json record(double secondsAhead, const std::string& winner) {
        return {{"title", "商品"},
                {"announce_countdown", std::to_string(static_cast<long long>(kit::Clock::now() + secondsAhead))},
                {"announce_name", winner},
                {"announce_no", "10000001"}};
    }

    std::vector<std::string> endsPosted(const char* name) {
        std::vector<std::string> posted;
        auto observation = kit::NotificationCenter::defaultCenter().observe(
            name, [&](const Json& object) { posted.push_back(kit::textOf(object)); });
        kit::Clock::advance(20);
        drain();
        return posted;
    }
};

TEST_F(AnnouncementCellsTest, HomeTileRefilledWithAnAnnouncedRecordStopsItsCountdown) {
    auto cell = MainPublishCell::create({0, 0, 375, 161});
    cell->setPublishInfo(Json::array({record(10, ""), record(10, "")}), false);
    cell->setPublishInfo(Json::array({record(-1, "小王"), record(15, "")}), false);
    // Both countdowns from the first fill would end within the 20 seconds, yet only one post is
    // expected. It comes from the refill's single counting record.
    EXPECT_EQ(endsPosted("refreshMainPulishCell"), std::vector<std::string>{"1"});
    EXPECT_EQ(cell->winnerLabel(0)->text(), "恭喜 小王 获得");
}

TEST_F(AnnouncementCellsTest, LatestTileStopsOnARefillAndOnReuse) {
    struct Case {
        const char* name;
        std::optional<Json> refill;
        std::vector<std::string> expected;
    };
    // Each case expects only what the refill itself started: index 4 posts when it counts. The
    // first fill's index 3 must never post.
    const Case cases[] = {
        {"refilled with a counting record", record(15, ""), {"4"}},
        {"refilled with an announced record", record(-1, "小王"), {}},
        {"reused", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = PublishCell::create({0, 0, 186, 290});
        cell->setPublishInfo(record(10, ""), 3, false);
        if (c.refill)
            cell->setPublishInfo(*c.refill, 4, false);
        else
            cell->prepareForReuse();
        EXPECT_EQ(endsPosted("refreshPublishList"), c.expected);
    }
}

TEST_F(AnnouncementCellsTest, LatestTileShowsTheAnnouncementTimeWholeOnOneLine) {
    Json announced = record(-1, "小王");
    announced["announce_time"] = "2026-12-13 12:08:26.252";
    // Three screen widths. The tile is half the screen less one point, and its height scales with
    // width / 375.
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        kit::Screen::main().setSize(width, 667);
        const double s = width / 375;
        auto cell = PublishCell::create({0, 0, width / 2 - 1, 290 * s});
        cell->setPublishInfo(announced, 0, false);
        const auto& time = cell->publishTimeLabel();
        EXPECT_EQ(time->layoutFor(time->frame().size()).lineCount(), 1);
        EXPECT_LE(kit::TextLayout(time->text(), nullptr, time->layoutStyle(), 0).size().width, time->frame().width)
            << "not cut either";
        const kit::Rect inTile = time->convertRect(time->bounds(), cell.get());
        EXPECT_LE(inTile.maxX(), cell->frame().width);
        EXPECT_LE(inTile.maxY(), cell->frame().height + 0.001);
    }
    // Restores the default size so later tests lay out at 375.
    kit::Screen::main().setSize(375, 667);
}

}  // namespace
