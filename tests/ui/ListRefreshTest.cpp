/*
 * Tests refreshAfterChange on a scroll view whose refresh header counts its pulls. An idle list is
 * refreshed by starting its header. When the header already spins, the call runs the second
 * callback instead, once for each call.
 */
#include "ui/ListRefresh.h"

#include "kit/ui/RefreshHeader.h"
#include "support/ManualClockTest.h"

#include <gtest/gtest.h>

namespace {

struct ListRefreshTest : ManualClockTest {
    int pulls = 0;
    int askedAgain = 0;
    std::shared_ptr<kit::ScrollView> list = kit::ScrollView::create({0, 0, 320, 400});

    void SetUp() override {
        ManualClockTest::SetUp();
        list->setRefreshHeader(kit::RefreshHeader::create([this] { ++pulls; }));
    }
    void refresh() {
        refreshAfterChange(*list, [this] { ++askedAgain; });
    }
};

}  // namespace

TEST_F(ListRefreshTest, AnIdleListRefreshesThroughItsHeader) {
    refresh();
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(askedAgain, 0);
    EXPECT_TRUE(list->refreshHeader()->isRefreshing());
}

TEST_F(ListRefreshTest, ARefreshAlreadySpinningIsAskedAgainNotJoined) {
    // Starting the header by hand is the one pull the test expects, so the later calls add none.
    list->refreshHeader()->beginRefreshing();
    refresh();
    refresh();
    EXPECT_EQ(pulls, 1);
    EXPECT_EQ(askedAgain, 2);
}
