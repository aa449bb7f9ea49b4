/*
 * Drives the purchase-record screen and its three tabs, all, underway and finish, against a
 * scripted USER_PARTICIPANTS.php that answers by page number. The fixture clock starts at `kNow`.
 * The tests check which requests each tab switch or pull sends and how they are signed, and that
 * the title strip stays locked until the first answer plus `stripPause`. They also check how pages
 * grow and step back, and how each row shows its period's state and countdown. The remaining tests
 * cover the lucky-number popup, buying again, opening a row, going back and reduced mode. `open()`
 * waits out the strip pause, so the strip test pushes the screen by hand instead.
 */
#include "support/ScreenTestFixture.h"

#include "catalogue/DetailsViewController.h"
#include "session/Cart.h"
#include "shop/IndentViewController.h"
#include "ui/IndentListCell.h"
#include "ui/YJAlertView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AdsBanner.h"
#include "kit/ui/RefreshControl.h"
#include "kit/ui/Utf8.h"

#include <string>

namespace {

// Tab index the screen is pushed onto; the navigation assertions look up this tab's stack.
constexpr int userCentreTab = 4;

// The fixture's clock starts here.
constexpr long kNow = 1'700'000'000;

// A purchase record as the server lists it; `countdown` is the announcement time from now.
kit::Json record(const std::string& pnId, const std::string& type, long countdown = -100) {
    // The default countdown of -100 puts the announcement 100 s in the past, so a "finish" record
    // counts as already drawn. As an example, `record("2", "finish", 600)` sets
    // `announce_countdown` to 1700000600, ten minutes ahead, so that row is still counting down.
    return {{"pn_id", pnId},
            {"p_id", "p" + pnId},
            {"title", "商品" + pnId},
            {"img", "http://shop.test/img/" + pnId + ".png"},
            {"num", "100"},
            {"buy_num", "40"},
            {"re_num", "60"},
            {"self_num", "3"},
            {"type", type},
            {"announce_countdown", std::to_string(kNow + countdown)},
            {"announce_name", "阿明"},
            {"announce_no", "10000042"},
            {"announce_num", "12"},
            {"announce_time", "2023-11-15 06:00:00"}};
}

class IndentViewControllerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        // Countdowns are written relative to `kNow`, so this guard keeps them in step with the
        // fixture clock that the screen reads.
        ASSERT_EQ(kNow, static_cast<long>(kStart));
        storeCipher();
        kit::UserDefaults::standard().set("userid", "7");
        kit::UserDefaults::standard().set("userToken", "tk");
        // By default every request gets an empty list, so a tab only fills once `serve` routes
        // pages for its type.
        transport->routeJson("USER_PARTICIPANTS.php", kit::Json::array());
    }

    // Answers `pages` of tab `type` in order, an empty list past them.
    void serve(const std::string& type, std::vector<kit::Json> pages) {
        transport->route("USER_PARTICIPANTS.php", [type, pages](const kit::HttpRequest& request) {
            // A request for any other type gets an empty list.
            const bool asked = request.url.find("type=" + type) != std::string::npos;
            // `stoi` stops at the next '&', so "PIN=2&u_id=7&type=all" yields 2.
            const auto pin = static_cast<size_t>(std::stoi(request.url.substr(request.url.find("PIN=") + 4)));
            // Page numbers start at 1, so PIN=1 gets `pages[0]`. With two pages, PIN=3 falls past
            // the end and gets an empty list.
            const kit::Json body = asked && pin <= pages.size() ? pages[pin - 1] : kit::Json::array();
            return answer(200, "application/json", body.dump());
        });
    }

    std::shared_ptr<IndentViewController> open() {
        auto screen = IndentViewController::create("抢单记录");
        push(screen, userCentreTab);
        drain();
        // Waiting out the strip pause after the first answer leaves the segmented control usable
        // for tab switches.
        advance(IndentViewController::stripPause);
        return screen;
    }

    std::vector<std::string> askedUrls() const {
        std::vector<std::string> urls;
        for (const auto& request : transport->requestsTo("USER_PARTICIPANTS.php"))
            urls.push_back(request.url.substr(request.url.find('?') + 1));
        return urls;
    }

    static std::shared_ptr<IndentListCell> cellAt(IndentViewController& screen, int row) {
        // The cast yields null when the row is missing or is not an `IndentListCell`, which lets
        // callers `ASSERT_TRUE` on it.
        return std::dynamic_pointer_cast<IndentListCell>(screen.myTableView()->cellForRow({0, row}));
    }

    static std::string shown(const std::shared_ptr<kit::View>& root, const std::string& part) {
        auto view = kit::test::findTextContaining(root, part);
        // Returns "" when no view contains `part`, so a missing label fails the equality check
        // rather than crashing.
        return view ? kit::test::shownText(*view) : "";
    }
};

TEST_F(IndentViewControllerTest, EachTabAsksForItsOwnTypeOnceUntilPulledDown) {
    serve("all", {kit::Json::array({record("1", "underway")})});
    auto screen = open();
    EXPECT_EQ(askedUrls(), std::vector<std::string>{"PIN=1&u_id=7&type=all"});
    // The sign covers page, user id and type run together: "1", "7" and "all" give "17all".
    EXPECT_EQ(transport->requestsTo("USER_PARTICIPANTS.php")[0].header("sign"), signOf("17all"));
    EXPECT_FALSE(screen->myTableView()->isHidden());

    // Tab 1 (underway) and tab 2 (finish) have nothing loaded, so each is asked for. Tab 0 already
    // holds a row, so switching back sends nothing. Tab 1 is still empty, so it is asked for
    // again, giving four requests in all.
    for (const int tab : {1, 2, 0, 1}) {
        screen->mySegmentedControl()->changeSegmentedControlWithIndex(tab);
        drain();
    }
    // The loaded first tab sends nothing; the empty second one asks again.
    EXPECT_EQ(askedUrls(), (std::vector<std::string>{"PIN=1&u_id=7&type=all", "PIN=1&u_id=7&type=underway",
                                                     "PIN=1&u_id=7&type=finish", "PIN=1&u_id=7&type=underway"}));
    EXPECT_EQ(transport->requestsTo("USER_PARTICIPANTS.php")[2].header("sign"), signOf("17finish"));
    // The selected index follows the last switch.
    EXPECT_EQ(screen->selectIndex(), 1);
    // Only a pull-down refreshes a loaded tab.
    screen->mySegmentedControl()->changeSegmentedControlWithIndex(0);
    kit::test::pullToRefresh(screen->myTableView());
    drain();
    // A pull-down on the loaded tab asks for page 1 again.
    EXPECT_EQ(askedUrls().back(), "PIN=1&u_id=7&type=all");
    // The list still has one row, so the refreshed page replaces the old rows rather than adding
    // to them.
    EXPECT_EQ(screen->list(0).size(), 1u);
}

TEST_F(IndentViewControllerTest, TheTitleStripWaitsForTheAnswerAndABitMore) {
    // Every answer fails, so the only thing that unlocks the strip is the pause that follows the
    // answer.
    transport->route("USER_PARTICIPANTS.php", [](const kit::HttpRequest&) { return failure("slow"); });
    auto screen = IndentViewController::create("抢单记录");
    tabs->setSelectedIndex(userCentreTab);
    stack(userCentreTab)->pushViewController(screen, false);
    // The strip is locked from the moment the screen is pushed, before any answer arrives.
    EXPECT_FALSE(screen->mySegmentedControl()->isUserInteractionEnabled());
    drain();
    advance(IndentViewController::stripPause / 2);
    // Half the pause after the failed answer, the strip is still locked.
    EXPECT_FALSE(screen->mySegmentedControl()->isUserInteractionEnabled());
    advance(IndentViewController::stripPause);
    // After one and a half pauses it is usable, so the lock lasts at least the full pause after
    // the answer.
    EXPECT_TRUE(screen->mySegmentedControl()->isUserInteractionEnabled());
}

TEST_F(IndentViewControllerTest, PagesGrowStepBackOnAnEmptyPageAndAFailedFirstPageEmptiesTheTab) {
    serve("all", {kit::Json::array({record("1", "underway"), record("2", "underway")}),
                  kit::Json::array({record("3", "underway")})});
    auto screen = open();
    // The first pull-up gets page 2, adding its one row for three in total. The second asks for
    // page 3, gets an empty list, and the page counter returns to 2.
    for (int pull = 0; pull < 2; ++pull) {
        kit::test::pullUp(screen->myTableView());
        drain();
    }
    EXPECT_EQ(screen->list(0).size(), 3u);
    EXPECT_EQ(screen->page(0), 2) << "the empty third page steps back";
    EXPECT_TRUE(screen->nullImageView()->isHidden());
    // An empty page does not hide the load-more footer; only an empty tab does.
    EXPECT_FALSE(screen->myTableView()->loadMoreFooter()->isHidden());

    transport->route("USER_PARTICIPANTS.php", failure("offline"));
    advance(1);
    kit::test::pullToRefresh(screen->myTableView());
    drain();
    // A failed page-1 refresh clears the tab's rows instead of keeping the previous pages.
    EXPECT_TRUE(screen->list(0).empty());
    EXPECT_EQ(screen->myTableView()->numberOfRows(0), 0);
    EXPECT_FALSE(screen->nullImageView()->isHidden());
    EXPECT_TRUE(screen->myTableView()->loadMoreFooter()->isHidden()) << "nothing to load more of";
}

TEST_F(IndentViewControllerTest, RowsShowTheStateOfTheirPeriod) {
    kit::Json unknown = record("3", "finish");
    unknown.erase("announce_name");
    unknown["announce_no"] = "";
    serve("all",
          {kit::Json::array({record("1", "underway"), record("2", "finish", 600), record("4", "finish"), unknown})});
    auto screen = open();
    struct Row {
        const char* state;
        bool underway, countdown, winner;
        // The lucky-number button's y position depends on which panel the row shows: 120 underway,
        // 100 counting down, 105 announced.
        double buttonY;
    };
    const Row rows[] = {
        {"underway", true, false, false, 120},
        {"counting down", false, true, false, 100},
        {"announced", false, false, true, 105},
        {"announced, details missing", false, false, true, 105},
    };
    // The rows come from, in order: underway record 1, record 2 announced 600 s ahead, record 4
    // already announced, and the record without details.
    for (int row = 0; row < 4; ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE(r.state);
        auto cell = cellAt(*screen, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->underwayPanel()->isHidden(), r.underway);
        EXPECT_EQ(!cell->countdownPanel()->isHidden(), r.countdown);
        EXPECT_EQ(!cell->winnerPanel()->isHidden(), r.winner);
        EXPECT_EQ(cell->luckyNumButton()->frame().y, r.buttonY);
        EXPECT_EQ(kit::test::shownText(*cell->luckyNumButton()), "查看我的号码");
        EXPECT_EQ(shown(cell, "总需"), "总需:100人次");
        EXPECT_EQ(shown(cell, "参与次数"), "我参与次数:3次");
    }
    auto underway = cellAt(*screen, 0);
    // The underway panel shows bought count 40 and remaining 60 taken straight from `buy_num` and
    // `re_num`.
    EXPECT_EQ(shown(underway, "40 "), "40 参与");
    EXPECT_EQ(shown(underway, "剩余"), "剩余 60");
    // The counting-down row's label must actually be running, not only visible.
    EXPECT_TRUE(cellAt(*screen, 1)->countdownLabel()->isCounting());
    EXPECT_EQ(shown(cellAt(*screen, 2), "获 奖 者"), "获 奖 者 ：阿明");
    EXPECT_EQ(shown(cellAt(*screen, 2), "幸运号码"), "幸运号码：10000042");
    EXPECT_EQ(shown(cellAt(*screen, 3), "获 奖 者"), "获 奖 者 ：???");
    EXPECT_EQ(shown(cellAt(*screen, 3), "幸运号码"), "幸运号码：???");

    // The same row on another user's page.
    auto other = std::make_shared<IndentListCell>();
    // The two false flags are what make this the view of another user's record.
    other->setIndentListCellData(record("1", "underway"), false, false);
    // On another user's record the wording switches from "我" to "TA".
    EXPECT_EQ(kit::test::shownText(*other->luckyNumButton()), "查看TA的号码");
    EXPECT_EQ(shown(other, "参与次数"), "TA参与次数:3次");
}

TEST_F(IndentViewControllerTest, CountdownEndReloadsTheRowWithoutAsking) {
    kit::Json counting = record("2", "finish", 5);
    counting.erase("announce_name");
    serve("all", {kit::Json::array({counting})});
    auto screen = open();
    const size_t asked = askedUrls().size();
    EXPECT_FALSE(cellAt(*screen, 0)->countdownPanel()->isHidden());
    advance(6);
    // The countdown ending must not send a request; the request count stays where it was after
    // opening.
    EXPECT_EQ(askedUrls().size(), asked);
    auto cell = cellAt(*screen, 0);
    // The same row is rebuilt in place as announced.
    EXPECT_FALSE(cell->winnerPanel()->isHidden());
    EXPECT_EQ(shown(cell, "获 奖 者"), "获 奖 者 ：???");
}

TEST_F(IndentViewControllerTest, CountdownRunsToTheAnnouncementItselfNotWholeSecondsShortOfIt) {
    kit::Json counting = record("2", "finish", 5);
    counting.erase("announce_name");
    serve("all", {kit::Json::array({counting})});
    advance(0.3);  // the list arrives part-way through a second: 4.7 s before the announcement
    auto screen = open();
    advance(2.7);  // 0.5 s before it
    EXPECT_FALSE(cellAt(*screen, 0)->countdownPanel()->isHidden());
    EXPECT_TRUE(cellAt(*screen, 0)->winnerPanel()->isHidden());
    // This moves 0.1 s past the announcement, so the winner panel shows. A countdown that dropped
    // the part second would have switched already at the earlier check.
    advance(0.6);
    EXPECT_FALSE(cellAt(*screen, 0)->winnerPanel()->isHidden());
}

TEST_F(IndentViewControllerTest, LuckyNumbersMarkTheWinnerOnlyAfterTheDraw) {
    // Record 1 is drawn 30 s from now, record 2 was drawn 100 s ago, and both name 10000042 as the
    // lucky number that the jackpot answer contains.
    serve("all", {kit::Json::array({record("1", "finish", 30), record("2", "finish")})});
    transport->routeJson("USER_JACKPOT.php", {"10000042", "10000043"});
    auto screen = open();
    const auto marked = [&]() -> std::string {
        // Reads the popup's numbers area, where a marked number is the first coloured run. An
        // empty string means nothing is marked.
        const auto& text = screen->popup()->allNumLabel()->attributedText();
        if (!text || text->runs().empty()) return "";
        const auto& run = text->runs().front();
        return kit::utf8::substring(text->text(), run.start, run.length);
    };
    // Before the draw the held winning number stays unmarked. After it, the matching number is
    // marked.
    for (const auto& [row, mark] : {std::pair{0, ""}, {1, "10000042"}}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(kit::test::tap(cellAt(*screen, row)->luckyNumButton()));
        drain();
        EXPECT_TRUE(screen->popup()->isOpen());
        EXPECT_EQ(screen->popup()->ruleTitleLabel()->text(), "商品" + std::to_string(row + 1));
        const auto request = transport->requestsTo("USER_JACKPOT.php").back();
        // The request names the tapped row's record by `pn_id` together with the signed-in user.
        EXPECT_TRUE(request.url.ends_with("u_id=7&pn_id=" + std::to_string(row + 1))) << request.url;
        EXPECT_EQ(marked(), mark);
        // Closing between rows makes each tap reopen the popup for its own record.
        screen->popup()->closeButtonClick();
    }
}

TEST_F(IndentViewControllerTest, BuyingAgainPutsTheWholeRecordInTheCart) {
    serve("all", {kit::Json::array({record("1", "underway")})});
    auto screen = open();
    ASSERT_TRUE(kit::test::tap(cellAt(*screen, 0)->buyButton()));
    const kit::Json lines = Cart::shared().lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("pn_id", ""), "1");
    // The cart line carries the record's own fields, such as `self_num`, not only its id.
    EXPECT_EQ(lines[0].value("self_num", ""), "3");
    // Adding to the cart also shows a `YJAlertView` over the screen.
    EXPECT_TRUE(kit::test::findFirstOf<YJAlertView>(screen->view()));
}

TEST_F(IndentViewControllerTest, RowOpensTheDrawPageAndBackReturnsToTheRoot) {
    serve("all", {kit::Json::array({record("1", "underway")})});
    // The extra controller beneath the screen proves that going back pops to the root rather than
    // by one step.
    stack(userCentreTab)->pushViewController(std::make_shared<kit::ViewController>(), false);
    auto screen = open();
    screen->myTableView()->selectRow({0, 0});
    auto details = std::dynamic_pointer_cast<DetailsViewController>(stack(userCentreTab)->topViewController());
    ASSERT_TRUE(details);
    // The details screen receives the selected row's record.
    EXPECT_EQ(details->commodityDict().value("pn_id", ""), "1");
    stack(userCentreTab)->popViewController(false);
    screen->leftItemClick();
    EXPECT_EQ(stack(userCentreTab)->viewControllers().size(), 1u);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(IndentViewControllerTest, ReducedModeMarksTitlesAndShowsTheBanner) {
    // With `mainEnable` set to "0", the screen runs in reduced mode.
    kit::UserDefaults::standard().set("mainEnable", "0");
    serve("all", {kit::Json::array({record("1", "underway")})});
    auto screen = open();
    EXPECT_EQ(shown(cellAt(*screen, 0), "商品1"), "商品1(本活动与苹果公司无关)");
    auto banner = kit::test::findFirstOf<kit::AdsBanner>(screen->view());
    ASSERT_TRUE(banner);
    // The banner sits flush with the bottom edge of the screen's view.
    EXPECT_EQ(banner->frame().maxY(), screen->view()->frame().height);
}

}  // namespace
