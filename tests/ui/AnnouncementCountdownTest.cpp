#include "ui/AnnouncementCountdown.h"

#include "support/ManualClockTest.h"

#include "kit/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AnnouncementCountdownTest : public ManualClockTest {
protected:
    static kit::Json announcedIn(double seconds) {
        return {{"announce_countdown", std::to_string(static_cast<long long>(kStart + seconds))}};
    }
};

}  // namespace

TEST_F(AnnouncementCountdownTest, CountsToTheAnnouncementAndEndsThere) {
    auto label = kit::CountdownLabel::create();
    int ended = 0;
    EXPECT_TRUE(AnnouncementCountdown::bind(*label, announcedIn(90), [&ended] { ++ended; }));
    EXPECT_TRUE(label->isCounting());
    kit::Clock::advance(89.9);
    EXPECT_EQ(ended, 0);
    kit::Clock::advance(0.2);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnnouncementCountdownTest, AnAnnouncedRecordStopsWhatTheLabelCounted) {
    auto label = kit::CountdownLabel::create();
    int ended = 0;
    AnnouncementCountdown::bind(*label, announcedIn(30), [&ended] { ++ended; });
    EXPECT_FALSE(AnnouncementCountdown::bind(*label, announcedIn(0), [&ended] { ++ended; }));
    EXPECT_FALSE(label->isCounting());
    kit::Clock::advance(60);
    EXPECT_EQ(ended, 0);
}

TEST_F(AnnouncementCountdownTest, PostsItsNotificationWithItsObject) {
    std::string seen;
    auto observation = kit::NotificationCenter::defaultCenter().observe(
        "countdownTestEnded", [&seen](const kit::Json& object) { seen = kit::textOf(object); });
    AnnouncementCountdown::posting("countdownTestEnded", "2")();
    EXPECT_EQ(seen, "2");
}
