/*
 * Runs the same checks against two paged record screens, the top-up records and the shipping
 * state, by looping over the Screen table. Each pass builds a fresh screen, pushes it on the
 * user-centre tab and pops it again with leave() before the next pass. SetUp stores the cipher and
 * the user id 7 and token that the first-page query and the sign header are expected to carry. One
 * test checks the first request and the rows shown. A second plays a fixed sequence of pulls with
 * good, empty, malformed and failed replies, and a third checks how each cell shows a single
 * record.
 */
#include "support/ScreenTestFixture.h"

#include "shop/LogisticsCell.h"
#include "shop/LogisticsViewController.h"
#include "shop/TopupRecordCell.h"
#include "shop/TopupRecordViewController.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/RefreshHeader.h"

#include <functional>
#include <string>

namespace {

// Tab index both screens are pushed onto and popped back to by leave().
constexpr int userCentreTab = 4;

// The top-up records and the shipping state: paged lists that keep their rows when a request
// fails.
class RecordListScreensTest : public ScreenTestFixture {
protected:
    // One entry per screen under test; make builds a new controller on each call, so no state
    // carries from one loop pass to the next.
    struct Screen {
        const char* name;
        const char* endpoint;
        std::function<std::shared_ptr<PagedListViewController>()> make;
        // The whole query the first-page URL must end with, after its question mark.
        const char* firstQuery;
        const char* firstSigned;  // the values `sign` covers, in order, before the key
    };

    // Both screens send the same query but sign its two values, 7 and 1, in opposite orders: "71"
    // for the top-up records and "17" for the shipping state.
    static std::vector<Screen> screens() {
        return {
            {"top-up records", "PAY_LIST.php", [] { return TopupRecordViewController::create("充值记录"); },
             "u_id=7&PIN=1", "71"},
            {"shipping state", "USER_SEND.php", [] { return LogisticsViewController::create("物流信息"); },
             "u_id=7&PIN=1", "17"},
        };
    }

    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
        // This user id is the 7 in firstQuery and firstSigned; changing it breaks both
        // expectations.
        kit::UserDefaults::standard().set("userid", "7");
        kit::UserDefaults::standard().set("userToken", "tk");
    }

    // Builds count records titled prefix plus index, with the same time and status on each; for
    // example rows(2, "行") gives the titles 行0 and 行1.
    static kit::Json rows(int count, const std::string& prefix) {
        kit::Json list = kit::Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"title", prefix + std::to_string(i)}, {"time", "2023-11-15 06:00"}, {"status", "已发货"}});
        return list;
    }

    // drain() lets the first-page request answer before the caller asserts on rows or requests.
    std::shared_ptr<PagedListViewController> open(const Screen& screen) {
        auto shown = screen.make();
        push(shown, userCentreTab);
        drain();
        return shown;
    }

    // clearRequests() keeps requestsTo() counting only the next screen's requests, which the
    // single-request assertion relies on; advance(1) lets the unanimated pop finish first.
    void leave() {
        stack(userCentreTab)->popToRootViewController(false);
        advance(1);
        transport->clearRequests();
    }
};

TEST_F(RecordListScreensTest, FirstPageIsAskedSignedAndShown) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        transport->routeJson(screen.endpoint, rows(2, "行"));
        auto shown = open(screen);
        const auto asked = transport->requestsTo(screen.endpoint);
        ASSERT_EQ(asked.size(), 1u);
        // Matching "?" plus the query at the end makes the expected query the whole query string,
        // so an extra parameter fails.
        EXPECT_TRUE(asked[0].url.ends_with(std::string("?") + screen.firstQuery)) << asked[0].url;
        EXPECT_EQ(asked[0].header("sign"), signOf(screen.firstSigned));
        EXPECT_FALSE(shown->myTableView()->isHidden());
        EXPECT_EQ(shown->myTableView()->numberOfRows(0), 2);
        EXPECT_TRUE(kit::test::findText(shown->myTableView(), "行1"));
        EXPECT_TRUE(shown->nullImageView()->isHidden());
        // The tab bar is expected hidden while the screen is pushed and shown again once the back
        // item is tapped.
        EXPECT_TRUE(tabs->isTabBarHidden());
        shown->leftItemClick();
        EXPECT_FALSE(tabs->isTabBarHidden());
        leave();
    }
}

TEST_F(RecordListScreensTest, FailedPullDownKeepsTheRowsWhereAnEmptyFirstPageEmptiesThem) {
    struct Step {
        const char* what;
        bool pullUp;
        std::function<kit::HttpResponse()> reply;
        size_t rows;
        int page;
        bool emptyPicture;
    };
    // Expected counts accumulate 3, then 3 + 2 = 5. An empty page and both failed pulls keep 5
    // rows and page 2. A "{}" reply to a pull-down drops to 0 rows, page 1 and the empty picture,
    // and a later failure keeps that state.
    const Step steps[] = {
        {"a first page", false, [] { return answer(200, "application/json", rows(3, "a").dump()); }, 3, 1, false},
        {"a second page", true, [] { return answer(200, "application/json", rows(2, "b").dump()); }, 5, 2, false},
        {"an empty third page", true, [] { return answer(200, "application/json", "[]"); }, 5, 2, false},
        {"a failed pull-down", false, [] { return failure("offline"); }, 5, 2, false},
        {"a failed pull-up", true, [] { return failure("offline"); }, 5, 2, false},
        {"a pull-down that is no list", false, [] { return answer(200, "application/json", "{}"); }, 0, 1, true},
        {"a failed pull-down on nothing", false, [] { return failure("offline"); }, 0, 1, true},
    };
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        // The first step's reply is routed before open(), because opening loads the first page
        // itself.
        transport->route(screen.endpoint, steps[0].reply());
        auto shown = open(screen);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Skips the pull for the first step, which open() already made, and only checks its
            // expectations.
            if (&step != steps) {
                transport->route(screen.endpoint, step.reply());
                if (step.pullUp)
                    kit::test::pullUp(shown->myTableView());
                else
                    kit::test::pullToRefresh(shown->myTableView());
                drain();
            }
            EXPECT_EQ(shown->records().size(), step.rows);
            EXPECT_EQ(shown->myTableView()->numberOfRows(0), static_cast<int>(step.rows));
            EXPECT_EQ(shown->page(), step.page);
            EXPECT_EQ(!shown->nullImageView()->isHidden(), step.emptyPicture);
            // The refresh header must stop after every reply, failed ones included.
            EXPECT_FALSE(shown->myTableView()->refreshHeader()->isRefreshing());
        }
        leave();
    }
}

TEST_F(RecordListScreensTest, RowsShowTheRecordsAsSent) {
    TopupRecordCell topUp;
    topUp.setLuckyRecordCellData({{"title", "充值100夺宝币"}, {"time", "2023-11-15 06:00"}});
    EXPECT_EQ(topUp.titleLabel()->text(), "充值100夺宝币");
    EXPECT_EQ(topUp.timeLabel()->text(), "2023-11-15 06:00");
    // A null title and a missing time both show as empty text.
    topUp.setLuckyRecordCellData({{"title", nullptr}});
    EXPECT_EQ(topUp.titleLabel()->text(), "");
    EXPECT_EQ(topUp.timeLabel()->text(), "");

    const kit::Color green = kit::Color::rgb(0, 128, 0);
    // Only the exact first status string turns the label green; a trailing space, an empty string,
    // another status or null all leave it red.
    const struct {
        kit::Json status;
        kit::Color color;
    } states[] = {{"已完成", green},
                  {"已发货", kit::Color::red()},
                  {"", kit::Color::red()},
                  {"已完成 ", kit::Color::red()},
                  {nullptr, kit::Color::red()}};
    LogisticsCell shipping;
    for (const auto& state : states) {
        shipping.setLogisticsCellData({{"title", "奖品"}, {"status", state.status}});
        EXPECT_EQ(shipping.stateLabel()->textColor(), state.color) << state.status;
        // The label shows the status only when it is a string; otherwise it shows empty text.
        EXPECT_EQ(shipping.stateLabel()->text(), state.status.is_string() ? state.status.get<std::string>() : "");
    }
}

}  // namespace
