/*
 * Tests the latest-announced screen against a canned transport. Each test routes a JSON page for
 * PRODUCT_NEWANNOUNCE.php, opens the screen through the fixture, advances simulated time and then
 * checks the query it sent, its cells, its refresh state and its empty picture. A route must be
 * set before `open`, because the screen asks for its first page as it appears. A later `routeJson`
 * replaces the answer for the requests that follow. As the tests use it, `draw`'s second argument
 * is the record's countdown: 3 shows the countdown tile, and advancing 3.1 ends it.
 */
#include "support/CatalogueScreenTest.h"

#include "catalogue/PublishCell.h"
#include "catalogue/PublishViewController.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/RefreshControl.h"
#include "kit/ui/RefreshHeader.h"

namespace {

using kit::Json;

class PublishScreenTest : public CatalogueScreenTest {
protected:
    // Stores the cipher before the screen exists so its first request can be signed. After
    // pushing, it advances 1 so the first page has been answered before any assertion.
    void open(const Json& firstPage) {
        storeCipher();
        transport->routeJson("PRODUCT_NEWANNOUNCE.php", firstPage);
        screen = PublishViewController::create();
        push(screen, 2);
        advance(1);
    }
    // Counts every request to the endpoint so far, the opening one included.
    std::size_t requests() const { return transport->requestsTo("PRODUCT_NEWANNOUNCE.php").size(); }

    std::shared_ptr<PublishViewController> screen;
};

// With no user stored, `u_id` goes out empty and the first page is `PIN` 1, which must be the
// query's last key.
TEST_F(PublishScreenTest, SignStartsWithTheEmptyUserAndThePage) {
    open(Json::array({draw("a", -5, "小王")}));
    const auto sent = transport->requestsTo("PRODUCT_NEWANNOUNCE.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryValue(sent[0], "u_id"), "");
    EXPECT_EQ(queryValue(sent[0], "PIN"), "1");
    EXPECT_EQ(queryKeys(sent[0]).back(), "PIN");
}

TEST_F(PublishScreenTest, AnnouncedTileShowsQuestionMarksForWhatIsMissing) {
    Json record = draw("a", -5, "");
    record["announce_num"] = "0";
    record["announce_no"] = "10000023";
    open(Json::array({record}));
    auto cell = kit::test::findFirstOf<PublishCell>(screen->view());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->countDownView()->isHidden());
    EXPECT_EQ(cell->userNameLabel()->text(), "???");
    EXPECT_EQ(cell->luckyNumLabel()->text(), "10000023");
    EXPECT_EQ(cell->joinNumLabel()->text(), "???");
    EXPECT_EQ(cell->publishTimeLabel()->text(), "???");
}

TEST_F(PublishScreenTest, CountdownEndReloadsTheFirstPageSilently) {
    open(Json::array({draw("a", 3, ""), draw("b", -5, "小李")}));
    auto cell = std::dynamic_pointer_cast<PublishCell>(screen->myCollectionView()->cellForItem({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->countDownView()->isHidden());
    EXPECT_TRUE(cell->userInfoView()->isHidden());

    // The route is replaced before the 3-second countdown ends, so the silent reload receives the
    // new winner.
    transport->routeJson("PRODUCT_NEWANNOUNCE.php", Json::array({draw("a", -1, "小王")}));
    // 3.1 passes the countdown's end, and the reload is the second request; the header must not
    // show as refreshing.
    advance(3.1);
    EXPECT_EQ(requests(), 2u);
    EXPECT_FALSE(screen->myCollectionView()->refreshHeader()->isRefreshing());
    EXPECT_TRUE(kit::test::findText(screen->view(), "小王"));
}

// A silent reload that returns an empty array must empty the list and show the empty picture.
TEST_F(PublishScreenTest, SilentReloadThatComesBackEmptyShowsTheEmptyPicture) {
    open(Json::array({draw("a", 4, "")}));
    transport->routeJson("PRODUCT_NEWANNOUNCE.php", Json::array());
    advance(2.1);
    EXPECT_TRUE(screen->publishDataList().empty());
    EXPECT_FALSE(screen->nullImageView()->isHidden());
    EXPECT_EQ(screen->nullImageView()->imageName(), "zanwujilu");
}

}  // namespace

namespace {

// With `mainEnable` at "0`", the only record is dropped for its title. The list is then empty, yet
// neither the empty picture nor the load-more footer shows.
TEST_F(PublishScreenTest, PageWhoseRecordsReducedModeDropsStillCountsAsAPage) {
    kit::UserDefaults::standard().set("mainEnable", "0");
    Json apple = draw("a", -5, "小王");
    apple["title"] = "iPhone 15";
    open(Json::array({apple}));
    EXPECT_TRUE(screen->publishDataList().empty());
    EXPECT_TRUE(screen->nullImageView()->isHidden());
    EXPECT_TRUE(screen->myCollectionView()->loadMoreFooter()->isHidden()) << "no tiles, nothing to pull up";

    // A later page of nothing but dropped records: the next pull-up asks for the page after it.
    transport->routeJson("PRODUCT_NEWANNOUNCE.php", Json::array({draw("b", -5, "小李")}));
    // The refresh restarts at page 1 and keeps one record.
    kit::test::pullToRefresh(screen->myCollectionView());
    advance(1);
    // The first pull-up loads page 2, which holds only a dropped record; the second loads page 3,
    // which is empty. So the last query is `PIN` 3, proving the dropped page still advanced the
    // count.
    for (const Json& page : {Json::array({apple}), Json::array()}) {
        transport->routeJson("PRODUCT_NEWANNOUNCE.php", page);
        kit::test::pullUp(screen->myCollectionView());
        advance(1);
    }
    EXPECT_EQ(screen->publishDataList().size(), 1u);
    EXPECT_EQ(queryValue(transport->requestsTo("PRODUCT_NEWANNOUNCE.php").back(), "PIN"), "3");
}

}  // namespace
