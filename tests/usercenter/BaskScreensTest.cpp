/*
 * Checks the bask list, its row cell, the record helpers and the detail screen of the user centre
 * against a scripted transport. SetUp routes USER_BASKSINGLE.php to three generated posts and
 * pushes a blank controller first, so the screens under test are never the root of the stack and
 * going back lands on that controller. openList and openDetail push onto the user-centre tab and
 * drain, so requests, replies and layout have settled before a test asserts. Requests are judged
 * by URL suffix and by comparing the sign header with signOver over the named query keys.
 */
#include "support/UserCentreScreenTest.h"

#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskRecord.h"
#include "usercenter/BaskRecordCell.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/UserDetailsViewController.h"

#include "catalogue/DetailsViewController.h"

#include "kit/automation/Interact.h"
#include "kit/ui/Screen.h"

using kit::Json;

namespace {

// Every field the screens read is filled with fixed values, and only the text and the photo value
// vary. That lets each test isolate those two. bask_img takes the photos exactly as given, so the
// photo tests can pass values that are not arrays.
Json post(const std::string& text, Json photos = Json::array()) {
    return {{"title", "奖品"},
            {"announce_name", "小明"},
            {"announce_id", "42"},
            {"announce_img", ""},
            {"announce_no", "10000007"},
            {"announce_time", "2023-11-15 06:00:00"},
            {"name", "(第3期)奖品"},
            {"bask_time", "2023-11-16 08:00:00"},
            {"text", text},
            {"bask_img", photos},
            {"pn_id", "9"},
            {"p_id", "3"},
            {"pro_no", "3"},
            {"detail", "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=9"}};
}

// Texts are numbered from 0, so row 1 holds "晒单1", which ARowOpensItsPost depends on.
Json posts(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(post("晒单" + std::to_string(i)));
    return list;
}

class BaskScreensTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        transport->routeJson("USER_BASKSINGLE.php", posts(3));
        push(std::make_shared<kit::ViewController>(), userCentreTab);
    }

    // Both screens are pushed onto the user-centre tab and drained before they are returned.
    std::shared_ptr<BaskViewController> openList(const std::string& pid) {
        auto list = BaskViewController::create();
        list->setBaskPidStr(pid);
        push(list, userCentreTab);
        drain();
        return list;
    }
    std::shared_ptr<BaskDetailViewController> openDetail(const Json& record) {
        auto detail = BaskDetailViewController::create(record);
        push(detail, userCentreTab);
        drain();
        return detail;
    }
};

// A product id fills p_id and leaves u_id empty. An empty id sends the user's u_id 7 with an empty
// p_id. In both cases the sign covers PIN, p_id and u_id, even when one of them is empty.
// clearRequests keeps the previous case's request out of sent, and the pop at the end lets the
// next case open a fresh list.
TEST_F(BaskScreensTest, AListAsksForAProductsPostsOrTheUsersOwnSigned) {
    const struct {
        const char* pid;
        const char* query;
    } cases[] = {{"5", "?PIN=1&u_id=&p_id=5"}, {"", "?PIN=1&u_id=7&p_id="}};
    for (const auto& opened : cases) {
        SCOPED_TRACE(opened.pid);
        transport->clearRequests();
        auto list = openList(opened.pid);
        const auto sent = transport->requestsTo("USER_BASKSINGLE.php");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].url.ends_with(opened.query)) << sent[0].url;
        EXPECT_EQ(sent[0].header("sign"), signOver(sent[0], {"PIN", "p_id", "u_id"}));
        EXPECT_EQ(list->titleStr, "商品晒单");
        EXPECT_EQ(list->myTableView()->numberOfRows(0), 3);
        stack(userCentreTab)->popViewController(false);
    }
}

// The failure comes first so that there are rows for it to keep: a failed refresh must leave the
// three rows and the hidden empty image alone. Only a successful empty array clears the rows and
// shows nullImageView.
TEST_F(BaskScreensTest, AFailedRefreshKeepsTheRowsAndAnEmptyOneEmptiesThem) {
    auto list = openList("5");
    transport->routeFailure("USER_BASKSINGLE.php", "offline");
    kit::test::pullToRefresh(list->myTableView());
    drain();
    EXPECT_EQ(list->myTableView()->numberOfRows(0), 3);
    EXPECT_TRUE(list->nullImageView()->isHidden());
    transport->routeJson("USER_BASKSINGLE.php", Json::array());
    kit::test::pullToRefresh(list->myTableView());
    drain();
    EXPECT_EQ(list->myTableView()->numberOfRows(0), 0);
    EXPECT_FALSE(list->nullImageView()->isHidden());
}

// A 600-character text is clamped to exactly maxTextHeight, while a one-character text gets a
// height above zero and below that limit. firstPhoto returns the first URL, or "" when bask_img is
// an empty array.
TEST_F(BaskScreensTest, ARowCutsItsTextAtSixtyPointsAndShowsTheFirstPhoto) {
    BaskRecordCell cell;
    cell.setBaskRecordCellData(post(std::string(600, 'x'), {"http://shop.test/a.png", "http://shop.test/b.png"}));
    EXPECT_EQ(cell.textLabel()->frame().height, BaskRecordCell::maxTextHeight);
    cell.setBaskRecordCellData(post("短"));
    EXPECT_GT(cell.textLabel()->frame().height, 0);
    EXPECT_LT(cell.textLabel()->frame().height, BaskRecordCell::maxTextHeight);
    EXPECT_EQ(BaskRecordCell::firstPhoto(post("", {"http://shop.test/a.png"})), "http://shop.test/a.png");
    EXPECT_EQ(BaskRecordCell::firstPhoto(post("")), "");
}

// Only non-empty string elements of an array count. In the mixed case the number, the null, the
// nested array and "" are dropped, leaving "a" and "b". A string or an object yields nothing. So
// does a record that is itself an array rather than an object.
TEST_F(BaskScreensTest, PhotosAreReadOnlyFromATextArray) {
    const struct {
        const char* what;
        Json photos;
        std::vector<std::string> read;
    } cases[] = {
        {"an array", Json::array({"a", "b"}), {"a", "b"}},
        {"not an array", "a", {}},
        {"an object", Json{{"0", "a"}}, {}},
        {"mixed elements", Json::array({1, "a", nullptr, Json::array({"x"}), "", "b"}), {"a", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(BaskRecord::photosOf(post("", c.photos)), c.read) << c.what;
    EXPECT_TRUE(BaskRecord::photosOf(Json::array()).empty());
}

// Photos start T + 150 below the top. Each is a (W - 30) square at x = 5, and the pitch is W - 20,
// which leaves 10 points between photos. With W = 320, the second photo sits at y = T + 450 and is
// 290 wide. "1" still gets a view because it is a non-empty string.
TEST_F(BaskScreensTest, TheDetailPageHoldsItsTextAndEveryPhoto) {
    const double W = kit::Screen::main().width();
    const double H = kit::Screen::main().height();
    auto detail = openDetail(post(std::string(400, 'y'), {"http://shop.test/a.png", "1", "http://shop.test/c.png"}));
    const double T = detail->contentLabel()->frame().height;
    EXPECT_GT(T, 20);  // the whole text, over many lines
    ASSERT_EQ(detail->photoViews().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(detail->photoViews()[static_cast<size_t>(i)]->frame(),
                  (kit::Rect{5, T + 150 + i * (W - 20), W - 30, W - 30}));
    EXPECT_EQ(detail->mainScrollView()->contentSize().height, T + 150 + (W - 30) * 3 + 30);

    // Each photo count is paired with the frame of its last photo, at index count - 1.
    // contentHeight must reach that frame's maxY and never fall below H - 73, which is exactly
    // what zero photos gives.
    const struct {
        int photos;
        double atLeast;
    } heights[] = {
        {0, H - 73}, {5, BaskRecord::photoFrame(4, 12, W).maxY()}, {8, BaskRecord::photoFrame(7, 12, W).maxY()}};
    for (const auto& h : heights)
        EXPECT_GE(BaskRecord::contentHeight(12, h.photos, {W, H}), h.atLeast) << h.photos << " photos";
    EXPECT_EQ(BaskRecord::contentHeight(12, 0, {W, H}), H - 73);
}

// The user page gets announce_id as u_id, announce_img as img and announce_name as nickname. A
// blank, whitespace-only or null announce_id leaves the detail on top. An empty record opens
// without any of these fields and leaves rawTextsShown empty.
TEST_F(BaskScreensTest, TheWinnersNameOpensTheirPageOnlyWhenThePostNamesThem) {
    auto detail = openDetail(post("好"));
    ASSERT_TRUE(kit::test::tapText(detail->view(), "小明"));
    advance(1);
    auto user = std::dynamic_pointer_cast<UserDetailsViewController>(top());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userInfoDict(), (Json{{"u_id", "42"}, {"img", ""}, {"nickname", "小明"}}));
    stack(userCentreTab)->popViewController(false);

    for (const Json& winner : {Json(""), Json("  "), Json(nullptr)}) {
        Json record = post("好");
        record["announce_id"] = winner;
        auto unnamed = openDetail(record);
        unnamed->winnerInfoClick();
        advance(1);
        EXPECT_EQ(top(), unnamed) << winner.dump();
    }
    Json bare = Json::object();
    auto empty = openDetail(bare);
    empty->winnerInfoClick();
    advance(1);
    EXPECT_EQ(top(), empty);
    EXPECT_TRUE(rawTextsShown().empty());
}

TEST_F(BaskScreensTest, TheProductTitleOpensItsDrawPage) {
    auto detail = openDetail(post("好"));
    ASSERT_TRUE(kit::test::tapText(detail->view(), "奖品"));
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<DetailsViewController>(top()));
}

// The list always hides the tab bar. Going back must restore the opener's own setting, and the
// opener is popped afterwards so that the next round starts from SetUp's blank controller.
TEST_F(BaskScreensTest, GoingBackShowsTheTabBarUnlessTheOpenerKeepsItHidden) {
    for (bool fromDrawPage : {true, false}) {
        // The draw page opens the list with the bar already hidden; the user centre shows it.
        auto opener = std::make_shared<kit::ViewController>();
        opener->setHidesBottomBarWhenPushed(fromDrawPage);
        push(opener, userCentreTab);
        EXPECT_EQ(tabs->isTabBarHidden(), fromDrawPage);
        auto list = openList("5");
        advance(1);
        EXPECT_TRUE(tabs->isTabBarHidden());
        list->leftItemClick();
        advance(1);
        EXPECT_EQ(tabs->isTabBarHidden(), fromDrawPage) << fromDrawPage;
        EXPECT_EQ(top(), opener);
        stack(userCentreTab)->popViewController(false);
    }
}

TEST_F(BaskScreensTest, ARowOpensItsPost) {
    auto list = openList("");
    // The path is section 0, row 1, which is the second generated post.
    list->myTableView()->selectRow({0, 1});
    advance(1);
    auto detail = std::dynamic_pointer_cast<BaskDetailViewController>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(kit::displayText(detail->baskDetailsDict(), "text"), "晒单1");
}

}  // namespace
