/*
 * Tests the details page of another user (u_id 42), whose three tabs each fetch from one endpoint
 * in kPaths, by index. SetUp routes answers for all three tabs and for the winning-numbers
 * request. It then pushes a blank controller and the page onto the user-centre tab and drains, so
 * each test starts with only tab 0 fetched. select waits stripPause before tapping a strip button,
 * because the strip stays locked for a while after each answer.
 */
#include "support/UserCentreScreenTest.h"

#include "usercenter/BaskRecordCell.h"
#include "usercenter/UserDetailsViewController.h"
#include "usercenter/UserLuckyRecordCell.h"

#include "session/Cart.h"
#include "ui/IndentListCell.h"
#include "ui/UiNotifications.h"

#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"

using kit::Json;

namespace {

// Builds count records of one shape that differ only in pn_id ("90", "91", …) and in the title,
// which is the prefix plus the index. For example, records(2, "中奖")[1] has pn_id "91" and title
// "中奖1".
Json records(int count, const std::string& prefix) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"pn_id", "9" + std::to_string(i)},
                        {"p_id", "3"},
                        {"title", prefix + std::to_string(i)},
                        {"num", "100"},
                        {"self_num", "4"},
                        {"announce_no", "10000007"},
                        {"announce_num", "5"},
                        {"announce_time", "2023-11-15 06:00:00"},
                        {"re_num", "10"},
                        {"buy_num", "90"},
                        {"type", "underway"}});
    return list;
}

// Tab index n is fetched from kPaths[n], so sentTo(n) counts that tab's requests.
constexpr const char* kPaths[] = {"USER_PARTICIPANTS.php", "USER_JACKPOTRECORD.php", "USER_BASKSINGLE.php"};

class UserDetailsViewControllerTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        transport->routeJson(kPaths[0], records(3, "参与"));
        transport->routeJson(kPaths[1], records(2, "中奖"));
        transport->routeJson(kPaths[2], records(1, "晒单"));
        transport->routeJson("USER_JACKPOT.php", Json::array({"10000007", "10000008"}));
        // The user is set before the push, so the first appearance's request already carries u_id
        // 42.
        page->setUserInfoDict({{"u_id", "42"}, {"nickname", "小明"}, {"img", ""}});
        // The blank controller below the page keeps the page from being the root of the tab's
        // stack.
        push(std::make_shared<kit::ViewController>(), userCentreTab);
        push(page, userCentreTab);
        drain();
    }

    size_t sentTo(int tab) const { return transport->requestsTo(kPaths[tab]).size(); }
    void select(int tab) {
        // Waits out the strip's lock after the previous answer. Without this wait, the tap would
        // be ignored while the strip has interaction turned off.
        advance(UserDetailsViewController::stripPause);
        // Tapping the strip button, rather than setting the tab, goes through the page's own tab
        // switch and its fetch.
        ASSERT_TRUE(kit::test::tap(page->mySegmentedControl()->array4Btn().at(static_cast<size_t>(tab))));
        drain();
    }
    int rows() const { return page->myTableView()->numberOfRows(0); }

    std::shared_ptr<UserDetailsViewController> page = UserDetailsViewController::create();
};

TEST_F(UserDetailsViewControllerTest, EachTabAsksForThePagesUserSigned) {
    EXPECT_EQ(sentTo(0), 1u);
    EXPECT_EQ(sentTo(1), 0u);
    EXPECT_EQ(sentTo(2), 0u);
    const struct {
        int tab;
        const char* query;
        std::vector<std::string> signedKeys;
        int rows;
    } tabs[] = {
        {0, "?PIN=1&u_id=42&type=all", {"PIN", "u_id", "type"}, 3},
        {1, "?PIN=1&u_id=42", {"PIN", "u_id"}, 2},
        {2, "?PIN=1&u_id=42&p_id=", {"PIN", "p_id", "u_id"}, 1},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        if (t.tab != 0) select(t.tab);
        const auto sent = transport->requestsTo(kPaths[t.tab]);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].url.ends_with(t.query)) << sent[0].url;
        EXPECT_EQ(sent[0].header("sign"), signOver(sent[0], t.signedKeys));
        EXPECT_EQ(rows(), t.rows);
    }
    // After the loop the last tab is showing, and its rows must be bask record cells.
    EXPECT_TRUE(std::dynamic_pointer_cast<BaskRecordCell>(page->myTableView()->cellForRow({0, 0})));
}

TEST_F(UserDetailsViewControllerTest, ATabIsFetchedAgainOnlyWhileItIsEmpty) {
    // An empty answer for tab 1 must show the empty image, and leaves that tab without rows.
    transport->routeJson(kPaths[1], Json::array());
    select(1);
    EXPECT_FALSE(page->nullImageView()->isHidden());
    select(0);
    select(1);
    // Traced: tab 0 kept its 3 rows, so it stays at 1 request. Tab 1 was still empty, so returning
    // to it asked again (2). Once it gets rows it goes to 3 and then stays at 3.
    EXPECT_EQ(sentTo(0), 1u);  // kept rows, no request
    EXPECT_EQ(sentTo(1), 2u);  // still empty: asked again
    transport->routeJson(kPaths[1], records(2, "中奖"));
    select(0);
    select(1);
    EXPECT_EQ(sentTo(1), 3u);
    select(0);
    select(1);
    EXPECT_EQ(sentTo(1), 3u);
    EXPECT_EQ(rows(), 2);
}

TEST_F(UserDetailsViewControllerTest, TheTabsStayLockedUntilHalfASecondAfterAnAnswer) {
    transport->holdResponses(true);
    // A refresh held with no answer must lock the strip and keep it locked, even 2 seconds later.
    kit::test::pullToRefresh(page->myTableView());
    drain();
    EXPECT_FALSE(page->mySegmentedControl()->isUserInteractionEnabled());
    advance(2);
    EXPECT_FALSE(page->mySegmentedControl()->isUserInteractionEnabled());
    transport->releaseAll();
    drain();
    // After the answer the strip stays locked at 0.4 s and is unlocked by 0.6 s, which puts the
    // unlock between the two.
    advance(0.4);
    EXPECT_FALSE(page->mySegmentedControl()->isUserInteractionEnabled());
    advance(0.2);
    EXPECT_TRUE(page->mySegmentedControl()->isUserInteractionEnabled());
}

TEST_F(UserDetailsViewControllerTest, AnswersBelongToTheirOwnTabAndGeneration) {
    // A pull-up of tab 0 overtaken by a pull-down: only the pull-down's rows stay.
    transport->holdResponses(true);
    transport->routeJson(kPaths[0], records(2, "旧"));
    // The pull-up for a further page is held. A later pull-down, also held, must win when both
    // answers are released together.
    kit::test::pullUp(page->myTableView());
    drain();
    transport->routeJson(kPaths[0], records(4, "新"));
    kit::test::pullToRefresh(page->myTableView());
    drain();
    transport->releaseAll();
    drain();
    // Only the pull-down's 4 rows remain, and the page count is back to 1, so the pull-up answer
    // was dropped. Tab 1's list is left untouched.
    EXPECT_EQ(page->list(0).size(), 4u);
    EXPECT_EQ(page->page(0), 1);
    EXPECT_TRUE(page->list(1).empty());
}

TEST_F(UserDetailsViewControllerTest, AWinRowShowsQuestionMarksForMissingValues) {
    const struct {
        const char* key;
        Json value;
    } cases[] = {{"announce_no", ""}, {"announce_num", nullptr}, {"announce_time", Json::object()}};
    for (const auto& c : cases) {
        Json record = records(1, "中奖")[0];
        record[c.key] = c.value;
        UserLuckyRecordCell cell;
        cell.setUserLuckyListCellData(record);
        EXPECT_EQ(cell.luckyNumLabel()->text() == "???", std::string(c.key) == "announce_no") << c.key;
        EXPECT_EQ(cell.joinLuckyNumLabel()->text() == "???", std::string(c.key) == "announce_num") << c.key;
        EXPECT_EQ(cell.publishTimeLabel()->text() == "???", std::string(c.key) == "announce_time") << c.key;
    }
    Json bare = Json::object();
    UserLuckyRecordCell cell;
    cell.setUserLuckyListCellData(bare);
    // With no "num" in the record, the total label is expected to keep its fixed text around an
    // empty count.
    EXPECT_EQ(cell.totalLabel()->text(), "总需：人次");
}

TEST_F(UserDetailsViewControllerTest, TheNumbersCardAsksForThePagesUser) {
    // After selecting tab 1, row 1 is the second win record: pn_id "91", title "中奖1", announce_num
    // "5".
    select(1);
    auto cell = std::dynamic_pointer_cast<UserLuckyRecordCell>(page->myTableView()->cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(kit::test::tap(cell->luckyNumButton()));
    drain();
    const auto sent = transport->requestsTo("USER_JACKPOT.php");
    ASSERT_EQ(sent.size(), 1u);
    // The numbers request must carry the page's user (42), not the signed-in one, and the tapped
    // row's period id.
    EXPECT_NE(sent[0].url.find("u_id=42"), std::string::npos) << sent[0].url;
    EXPECT_NE(sent[0].url.find("pn_id=91"), std::string::npos) << sent[0].url;
    EXPECT_TRUE(page->popup()->isOpen());
    EXPECT_EQ(page->popup()->ruleTitleLabel()->text(), "中奖1");
    EXPECT_NE(page->popup()->ruleJoinNumLabel()->text().find("5"), std::string::npos);
}

TEST_F(UserDetailsViewControllerTest, TheBuyButtonAddsThePeriodToTheCart) {
    // The cart is shared across tests, so the check is one more than the count before, not an
    // absolute count.
    const size_t before = Cart::shared().count();
    auto cell = std::dynamic_pointer_cast<IndentListCell>(page->myTableView()->cellForRow({0, 2}));
    ASSERT_TRUE(cell);
    page->addShopCartClick(2);
    EXPECT_EQ(Cart::shared().count(), before + 1);
    // Index 7 is past tab 0's three rows, so the cart count must not change.
    page->addShopCartClick(7);  // past the end: nothing
    EXPECT_EQ(Cart::shared().count(), before + 1);
}

TEST_F(UserDetailsViewControllerTest, ACountdownEndReloadsWithoutARequest) {
    // The countdown notification must reload the same 3 rows without sending a new request.
    kit::NotificationCenter::defaultCenter().post(UiNotifications::refreshOtherIndentPublish, "1");
    drain();
    EXPECT_EQ(sentTo(0), 1u);
    EXPECT_EQ(rows(), 3);
}

}  // namespace
