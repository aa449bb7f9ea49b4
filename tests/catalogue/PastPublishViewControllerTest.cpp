/*
 * Runs PastPublishViewController against a routed PRODUCT_HISTORY.php. It covers paging through
 * PIN, the placeholder picture, how a row shows missing values, and where tapping a row or a
 * winner's name leads. open passes a factory that builds the draw page for a tapped period. It
 * also sets the product id before pushing, so every request carries p_id=3.
 */
#include "support/ScreenTestFixture.h"

#include "catalogue/DetailsViewController.h"
#include "catalogue/PastPublishCell.h"
#include "catalogue/PastPublishViewController.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/ui/RefreshHeader.h"
#include "usercenter/UserDetailsViewController.h"

#include <gtest/gtest.h>

namespace {

const char* const kHistoryPath = "PRODUCT_HISTORY.php";

// Period i gets pn_id and pro_no i and announce_id 100 + i, so the second record of periods(1, 2)
// has announce_id "102".
kit::Json periods(int first, int count) {
    kit::Json list = kit::Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"title", "(第" + std::to_string(i) + "期)华为手机"},
                        {"announce_img", "http://img/u.png"},
                        {"announce_name", "winner" + std::to_string(i)},
                        {"announce_id", std::to_string(100 + i)},
                        {"ip", "(10.0.0.1)"},
                        {"announce_no", "10000042"},
                        {"announce_num", "12"},
                        {"pn_id", std::to_string(i)},
                        {"p_id", "3"},
                        {"pro_no", std::to_string(i)},
                        {"detail", "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=" + std::to_string(i)}});
    return list;
}

// Serves ten periods per page up to lastPage and an empty list past it. std::stoi stops at the
// first non-digit, so for "PIN=2&p_id=3" it reads 2, and the page holds periods 11 to 20.
kit::HttpResponse pageAnswer(const kit::HttpRequest& request, int lastPage) {
    kit::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json";
    const int page = std::stoi(request.query().substr(request.query().find("PIN=") + 4));
    response.body = (page <= lastPage ? periods((page - 1) * 10 + 1, 10) : kit::Json::array()).dump();
    return response;
}

class PastPublishViewControllerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
    }
    std::shared_ptr<PastPublishViewController> open() {
        // Rows open the draw page of their period, as the draw page's own row to this list does.
        auto page =
            PastPublishViewController::create([](const kit::Json& period) -> std::shared_ptr<kit::ViewController> {
                return DetailsViewController::create(period);
            });
        page->setPublishPid("3");
        push(page);
        return page;
    }
};

// The sign covers the page number followed by p_id, which is "13" for page 1. An empty third page
// keeps page at 2 and the rows at 20. The next footer pull therefore asks for PIN=3 again rather
// than PIN=4.
TEST_F(PastPublishViewControllerTest, listsPeriodsPageByPageAndAsksForAnEmptyPageAgain) {
    transport->route(kHistoryPath, [](const kit::HttpRequest& request) { return pageAnswer(request, 2); });
    auto page = open();
    const auto first = transport->requestsTo(kHistoryPath).at(0);
    EXPECT_EQ(first.query(), "PIN=1&p_id=3");
    EXPECT_EQ(first.header("sign"), signOf("13"));
    EXPECT_EQ(page->pastPublishMArr().size(), 10u);
    EXPECT_TRUE(page->nullImageView()->isHidden());

    page->footerRereshing();
    drain();
    EXPECT_EQ(page->pastPublishMArr().size(), 20u);
    page->footerRereshing();
    drain();
    EXPECT_EQ(page->page(), 2);
    EXPECT_EQ(page->pastPublishMArr().size(), 20u);
    page->footerRereshing();
    drain();
    EXPECT_EQ(transport->requestsTo(kHistoryPath).back().query(), "PIN=3&p_id=3");
}

TEST_F(PastPublishViewControllerTest, rowShowsTheWinnerWithQuestionMarksForMissingValues) {
    kit::Json list = periods(1, 1);
    list[0]["announce_no"] = "";
    list[0].erase("announce_id");
    transport->routeJson(kHistoryPath, list);
    auto page = open();
    auto cell = kit::test::findFirstOf<PastPublishCell>(page->myTableView());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->pastNumLabel()->text(), "(第1期)华为手机");
    EXPECT_EQ(cell->userNameButton()->title(), "winner1");
    EXPECT_EQ(cell->joinNumLabel()->text(), "12次");
    EXPECT_EQ(cell->luckyNumLabel()->text(), "???");
    EXPECT_EQ(cell->userIdLabel()->text(), "???");
}

TEST_F(PastPublishViewControllerTest, emptyFirstPageShowsTheEmptyPicture) {
    transport->routeJson(kHistoryPath, kit::Json::array());
    auto page = open();
    EXPECT_FALSE(page->nullImageView()->isHidden());
    EXPECT_EQ(page->nullImageView()->imageName(), "zanwujilu");
}

// A failed header refresh leaves the three rows and the hidden placeholder as they were, and stops
// the spinner.
TEST_F(PastPublishViewControllerTest, failedRefreshKeepsTheRowsOnScreen) {
    transport->routeJson(kHistoryPath, periods(1, 3));
    auto page = open();
    transport->routeFailure(kHistoryPath, "down");
    page->headerRereshing();
    drain();
    EXPECT_EQ(page->pastPublishMArr().size(), 3u);
    EXPECT_TRUE(page->nullImageView()->isHidden());
    EXPECT_FALSE(page->myTableView()->refreshHeader()->isRefreshing());
}

// Tapping the name opens UserDetailsViewController with img, nickname and u_id taken from
// announce_img, announce_name and announce_id. Selecting row 1 opens the draw page for pn_id 2
// through the factory given in open.
TEST_F(PastPublishViewControllerTest, rowOpensItsPeriodAndTheNameOpensItsWinner) {
    transport->routeJson(kHistoryPath, periods(1, 2));
    transport->routeJson("PRODUCT_DETAIL.php", kit::Json::object());
    transport->routeJson("PRODUCT_PARTICIPANTS.php", kit::Json::array());
    auto page = open();
    ASSERT_EQ(kit::test::findAllOf<PastPublishCell>(page->myTableView()).size(), 2u);

    ASSERT_TRUE(kit::test::tapText(page->myTableView(), "winner2"));
    auto user = std::dynamic_pointer_cast<UserDetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userInfoDict(), (kit::Json{{"img", "http://img/u.png"}, {"nickname", "winner2"}, {"u_id", "102"}}));
    stack()->popViewController(false);

    page->myTableView()->selectRow({0, 1});
    auto details = std::dynamic_pointer_cast<DetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->commodityDict()["pn_id"], "2");
}

}  // namespace
