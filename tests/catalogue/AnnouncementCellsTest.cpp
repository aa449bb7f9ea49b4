#include "support/RequestTestFixture.h"

#include "catalogue/MainPublishCell.h"
#include "catalogue/PublishCell.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"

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
    EXPECT_EQ(endsPosted("refreshMainPulishCell"), std::vector<std::string>{"1"});
    EXPECT_EQ(cell->winnerLabel(0)->text(), "恭喜 小王 获得");
}

TEST_F(AnnouncementCellsTest, LatestTileStopsOnARefillAndOnReuse) {
    struct Case {
        const char* name;
        std::optional<Json> refill;
        std::vector<std::string> expected;
    };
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

}  // namespace
