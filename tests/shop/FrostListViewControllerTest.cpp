/*
 * Exercises the frozen-coins list screen against a scripted transport. The fixture signs in user 7
 * with a token and serves a two-row USER_FREEZE.php answer with a total of 15. It opens the screen
 * on the user-centre tab, with or without a list handed in. The tests check that a handed list
 * shows with no request while an empty one is fetched with a signed request. They also check how
 * each kind of pull-down answer changes the rows, the empty image and the stored `freezeMoney`,
 * and that the rule button shows the stored text or the built-in one.
 */
#include "support/ScreenTestFixture.h"

#include "shop/FrostListViewController.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/RefreshHeader.h"

namespace {

// Tab index the screen is pushed onto; popping that tab's stack to its root resets the navigation
// between cases.
constexpr int userCentreTab = 4;

// Only the title varies, so rows from different sources can be told apart by their text.
kit::Json frozen(const std::string& title) {
    return {{"img", "http://shop.test/img/1.png"}, {"title", title}, {"money", "5"}, {"time", "2023-11-16 06:00"}};
}

class FrostListViewControllerTest : public ScreenTestFixture {
protected:
    // The user id and token must be stored before any screen opens, because the request's query
    // and sign are built from them and an empty token suppresses the request altogether.
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
        kit::UserDefaults::standard().set("userid", "7");
        kit::UserDefaults::standard().set("userToken", "tk");
        // This default answer is what a fetch on open or a pull-down receives unless a test
        // reroutes the path: two rows, with 15 as the total.
        transport->routeJson("USER_FREEZE.php",
                             {{"succeed", "1"}, {"total_money", "15"}, {"arr", {frozen("甲"), frozen("乙")}}});
    }

    // Draining before returning lets any fetch on open be answered, so callers can assert on rows
    // and requests straight away.
    std::shared_ptr<FrostListViewController> open(kit::Json handed = kit::Json::array()) {
        auto screen = FrostListViewController::create(std::move(handed));
        push(screen, userCentreTab);
        drain();
        return screen;
    }

    void pull(FrostListViewController& screen) {
        kit::test::pullToRefresh(screen.myTableView());
        drain();
    }
};

TEST_F(FrostListViewControllerTest, HandedListShowsAtOnceAndAnEmptyOneIsFetched) {
    auto handed = open({frozen("丙")});
    // A non-empty handed list is shown as it is, without asking the server.
    EXPECT_TRUE(transport->requestsTo("USER_FREEZE.php").empty());
    EXPECT_EQ(handed->myTableView()->numberOfRows(0), 1);
    EXPECT_TRUE(kit::test::findText(handed->myTableView(), "丙"));
    // The handed list gets no load-more footer; this screen has no paging.
    EXPECT_FALSE(handed->myTableView()->loadMoreFooter());
    pull(*handed);
    // Pulling down replaces the one handed row with the two served rows rather than adding to it.
    EXPECT_EQ(handed->frostMoneyArr().size(), 2u);
    stack(userCentreTab)->popToRootViewController(false);
    // Clearing the recorded requests makes the next assertion count only the request sent by the
    // second open.
    transport->clearRequests();

    auto fetched = open();
    const auto asked = transport->requestsTo("USER_FREEZE.php");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].url.ends_with("USER_FREEZE.php?u_id=7")) << asked[0].url;
    // The sign header is computed from the user id alone, matching the single `u_id` query
    // parameter.
    EXPECT_EQ(asked[0].header("sign"), signOf("7"));
    EXPECT_EQ(fetched->myTableView()->numberOfRows(0), 2);
    // The answer's `total_money` is kept in user defaults as `freezeMoney`.
    EXPECT_EQ(kit::UserDefaults::standard().string("freezeMoney"), "15");
}

TEST_F(FrostListViewControllerTest, EveryPullDownEndsAndOnlyAGoodAnswerChangesTheRows) {
    struct Case {
        const char* why;
        std::function<void()> serve;
        size_t rows;         // after pulling down over two rows
        const char* stored;  // `freezeMoney` afterwards
    };
    const Case cases[] = {
        {"refused",
         [this] {
             transport->routeJson("USER_FREEZE.php", {{"succeed", "0"}, {"arr", {}}});
         },
         2, "old"},
        {"not a dictionary", [this] { transport->routeJson("USER_FREEZE.php", kit::Json::array()); }, 2, "old"},
        {"arr not a list",
         [this] {
             transport->routeJson("USER_FREEZE.php", {{"succeed", "1"}, {"total_money", 3}, {"arr", "x"}});
         },
         2, "3"},
        {"null total, empty list",
         [this] {
             transport->routeJson("USER_FREEZE.php",
                                  {{"succeed", "1"}, {"total_money", nullptr}, {"arr", kit::Json::array()}});
         },
         0, "0"},
        {"no total",
         [this] {
             transport->routeJson("USER_FREEZE.php", {{"succeed", "1"}, {"arr", {frozen("丁")}}});
         },
         1, "0"},
        {"failed", [this] { transport->route("USER_FREEZE.php", failure("offline")); }, 2, "old"},
        {"signed out", [] { kit::UserDefaults::standard().set("userToken", ""); }, 2, "old"},
    };
    // Each case starts from two handed rows and a stored "old" total, so a result of 2 rows and
    // "old" means the answer changed nothing. "arr not a list" still stores the numeric total 3 as
    // "3", while a null or missing total is stored as "0".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto screen = open({frozen("甲"), frozen("乙")});
        kit::UserDefaults::standard().set("freezeMoney", "old");
        transport->clearRequests();
        // The route or the signed-out state is set up only after opening, so the handed list is
        // never fetched.
        c.serve();
        pull(*screen);
        // The refresh header must stop in every case, including refusals, failures and the
        // signed-out case, which sends no request.
        EXPECT_FALSE(screen->myTableView()->refreshHeader()->isRefreshing());
        EXPECT_EQ(screen->frostMoneyArr().size(), c.rows);
        // The empty image is visible exactly when no rows remain, as in the "null total, empty
        // list" case.
        EXPECT_EQ(!screen->nullImageView()->isHidden(), c.rows == 0);
        EXPECT_EQ(kit::UserDefaults::standard().string("freezeMoney"), c.stored);
        // A request is expected only while a token is stored, which covers the "signed out" case.
        EXPECT_EQ(transport->requestsTo("USER_FREEZE.php").size(),
                  kit::UserDefaults::standard().string("userToken").empty() ? 0u : 1u);
        stack(userCentreTab)->popToRootViewController(false);
        // Restores the token that the "signed out" case blanked, so later cases send their
        // request.
        kit::UserDefaults::standard().set("userToken", "tk");
    }
}

TEST_F(FrostListViewControllerTest, RuleExplainsFrozenCoinsWithTheStoredOrBuiltInText) {
    auto screen = open({frozen("甲")});
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "frostRule")));
    // With no `missRule` stored, the dialog contains this built-in warning.
    EXPECT_NE(dialogMessage().find("友情提示：夺宝币不可兑换现金，请理性参与！"), std::string::npos);
    answerDialog("确定");
    kit::UserDefaults::standard().set("missRule", "冻结规则");
    screen->rightItemClick();
    // Once `missRule` is stored, the dialog shows exactly that text and nothing more.
    EXPECT_EQ(dialogMessage(), "冻结规则");
    answerDialog("确定");
    screen->leftItemClick();
    // Going back from the screen makes the tab bar visible again.
    EXPECT_FALSE(tabs->isTabBarHidden());
}

}  // namespace
