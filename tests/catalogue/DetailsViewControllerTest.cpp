/*
 * Drives DetailsViewController through a fake transport and a controllable clock. The tests check
 * how a period's detail page lays out its blocks per state and fills labels from the detail
 * answer, with fallbacks for empty values. They also check that it counts down and refreshes at
 * the draw, pages its participant list, reacts to failures, and opens the follow-on screens.
 * Helpers build opener records, detail answers and participant pages, and the fixture routes them
 * per path before pushing the page. Tests then read views, requests and dialogs, calling drain()
 * where pending responses or timers must be delivered first.
 */
#include "support/ScreenTestFixture.h"

#include "catalogue/BuyRecordCell.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PastPublishViewController.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "ui/CustomDialogView.h"
#include "ui/LuckyNumberPopup.h"
#include "usercenter/UserDetailsViewController.h"

#include <gtest/gtest.h>

namespace {

const char* const kDetailPath = "PRODUCT_DETAIL.php";
const char* const kParticipantsPath = "PRODUCT_PARTICIPANTS.php";

// The list record a page is opened with. Its detail URL carries pn_id 11, p_id 3 and pro_no 2, and
// the detail request must reuse it as is; proNo changes only the pro_no field and leaves the URL
// alone.
kit::Json openerRecord(const char* proNo = "2") {
    return {{"p_id", "3"},
            {"pn_id", "11"},
            {"pro_no", proNo},
            {"title", "list title"},
            {"img", "http://img/p.png"},
            {"num", "999"},
            {"re_num", "999"},
            {"detail", "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=11&p_id=3&pro_no=2"}};
}

// A detail answer whose countdown ends `secondsLeft` after the test's start.
kit::Json detailAnswer(const char* status, double secondsLeft) {
    // Tests pass -5 for a draw already past and 30 or 100 for a running countdown. announce_pn_id
    // 10 is the drawn period and new_pn_id 12 the running one that later taps must open.
    return {{"succeed", "1"},
            {"announce_status", status},
            {"announce_countdown", std::to_string(static_cast<long long>(1'700'000'000 + secondsLeft))},
            {"title", "华为手机"},
            {"num", "100"},
            {"re_num", "40"},
            {"buy_num", "60"},
            {"img_content", {"http://img/1.png", "http://img/2.png"}},
            {"announce_name", "小明"},
            {"announce_id", "77"},
            {"announce_img", "http://img/u.png"},
            {"announce_no", "10000042"},
            {"announce_num", "12"},
            {"announce_time", "2026-12-12 10:00:00"},
            {"announce_pn_id", "10"},
            {"announce_title", "(第1期)华为手机"},
            {"new_pn_id", "12"},
            {"new_p_id", "3"},
            {"new_pro_no", "3"},
            {"new_detail", "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=12&p_id=3&pro_no=3"},
            {"new_title", "第3期进行中"}};
}

// Builds count rows numbered from first; for example participants(11, 4) gives buyer11 to buyer14.
// The number also fills ip and u_id, so rows from different pages can be told apart.
kit::Json participants(int first, int count) {
    kit::Json list = kit::Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"nickname", "buyer" + std::to_string(i)},
                        {"ip", "(10.0.0." + std::to_string(i) + ")"},
                        {"num", "2"},
                        {"rec_time", "2026-12-12 09:00:00.100"},
                        {"u_id", std::to_string(i)},
                        {"img", "http://img/b.png"}});
    return list;
}

// Wraps a JSON body as a 200 application/json response, for routes that build their answer from
// each request.
kit::HttpResponse jsonResponse(const kit::Json& body) {
    kit::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json";
    response.body = body.dump();
    return response;
}

// Fixture for the detail page. SetUp stores the cipher after the base setup and before any page is
// opened, and the expected signatures are then computed with signOf.
class DetailsViewControllerTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
    }
    // The record is set before the push. Tests read the first answer right after open without
    // draining, so the page must already know its detail URL when it is shown.
    std::shared_ptr<DetailsViewController> open(const kit::Json& record = openerRecord()) {
        auto page = DetailsViewController::create();
        page->setCommodityDict(record);
        push(page);
        return page;
    }
    // A period whose first detail answer counts 30 seconds down to its draw and whose later ones
    // are drawn, with three participants; the count is of the detail requests so far.
    const int& routeCountingThenDrawn() {
        // The returned reference is to detailCalls_, so a test that holds it sees each later
        // detail request counted. Only the first answer ends 30 seconds ahead; each later one
        // ended a second ago.
        transport->route(kDetailPath, [this](const kit::HttpRequest&) {
            ++detailCalls_;
            return jsonResponse(detailAnswer("1", detailCalls_ == 1 ? 30 : -1));
        });
        transport->routeJson(kParticipantsPath, participants(1, 3));
        return detailCalls_;
    }
    // Opens the page on a detail answer and no participants.
    std::shared_ptr<DetailsViewController> openWith(const kit::Json& detail, const kit::Json& record = openerRecord()) {
        // Both routes are set before open because the page asks for the detail and the
        // participants while it is being pushed.
        transport->routeJson(kDetailPath, detail);
        transport->routeJson(kParticipantsPath, kit::Json::array());
        return open(record);
    }
    std::string shown(const std::shared_ptr<kit::Label>& label) const { return label->text(); }

private:
    // Counted only by routeCountingThenDrawn's route. Each test gets a new fixture, so the count
    // starts at 0.
    int detailCalls_ = 0;
};

// One page state: the opener's pro_no, the answer's status and seconds to the draw as input, then
// the header height and which blocks and bars must show.
struct StateCase {
    const char* name;
    const char* proNo;
    const char* status;
    double secondsLeft;
    double header;
    bool saleShown;
    bool resultShown;
    // Compared only when resultShown is true; 0 otherwise.
    double resultHeight;
    bool countdownShown;
    bool shopBarShown;
    bool nextBarShown;
};

class DetailsStateTest : public DetailsViewControllerTest, public testing::WithParamInterface<StateCase> {};

TEST_P(DetailsStateTest, showsTheBlocksAndHeaderHeightOfItsState) {
    const StateCase& c = GetParam();
    auto page = openWith(detailAnswer(c.status, c.secondsLeft), openerRecord(c.proNo));

    EXPECT_FALSE(page->myTableView()->isHidden());
    EXPECT_EQ(page->myTableView()->tableHeaderView()->frame().height, c.header);
    EXPECT_EQ(page->joinProView()->isHidden(), !c.saleShown);
    EXPECT_EQ(page->userView()->isHidden(), !c.resultShown);
    if (c.resultShown) {
        EXPECT_EQ(page->userView()->frame().height, c.resultHeight);
    }
    // The item block's bottom is compared with the same header height, so the header must end
    // exactly at the item block.
    EXPECT_EQ(page->itemView()->frame().maxY(), c.header);
    EXPECT_EQ(page->userView()->countDowmView()->isHidden(), !c.countdownShown);
    // Each bar's hidden flag and touch handling must agree, so a hidden bar that still took taps
    // fails here.
    EXPECT_EQ(page->shopBarView()->isHidden(), !c.shopBarShown);
    EXPECT_EQ(page->shopBarView()->isUserInteractionEnabled(), c.shopBarShown);
    EXPECT_EQ(page->nextBarView()->isHidden(), !c.nextBarShown);
    EXPECT_EQ(page->nextBarView()->isUserInteractionEnabled(), c.nextBarShown);
}

// pro_no 1 opens a first period and 2 a later one. Status 0 is on sale and 1 is closed; 100
// seconds keeps a countdown running and -5 is already drawn. The header heights match the
// DetailsLayout rows, for example 500 for a closed period that is counting.
INSTANTIATE_TEST_SUITE_P(
    States, DetailsStateTest,
    testing::Values(StateCase{"sellingFirstPeriod", "1", "0", -5, 385, true, false, 0, false, true, false},
                    StateCase{"sellingPreviousCounting", "2", "0", 100, 545, true, true, 160, true, true, false},
                    StateCase{"sellingPreviousAnnounced", "2", "0", -5, 520, true, true, 135, false, true, false},
                    StateCase{"closedCounting", "2", "1", 100, 500, false, true, 160, true, false, true},
                    StateCase{"closedAnnounced", "2", "1", -5, 475, false, true, 135, false, false, true}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(DetailsViewControllerTest, signsTheDetailRequestOverPeriodProductAndNumber) {
    // The request reuses the record's detail URL. It is signed over pn_id, p_id and pro_no in that
    // order: 11, 3 and 2 give "1132".
    openWith(detailAnswer("0", -5));
    const auto requests = transport->requestsTo(kDetailPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=11&p_id=3&pro_no=2");
    EXPECT_EQ(requests[0].header("sign"), signOf("1132"));
}

TEST_F(DetailsViewControllerTest, announcedResultShowsTheWinnerAndSaleOfTheAnswer) {
    // On sale with a past draw: the result block shows the previous period's winner while the sale
    // block and title take this answer's totals.
    auto page = openWith(detailAnswer("0", -5));
    EXPECT_EQ(page->userView()->accountLabel()->text(), "获奖账户：小明");
    EXPECT_EQ(page->userView()->numLabel()->text(), "本期参与：12 次");
    EXPECT_EQ(page->userView()->timeLabel()->text(), "揭晓时间：2026-12-12 10:00:00");
    EXPECT_EQ(page->userView()->luckNumLabel()->text(), "幸运号码:10000042");
    EXPECT_FALSE(page->userView()->luckyNumButton()->isHidden());
    EXPECT_EQ(page->totalLabel()->text(), "总需：100");
    EXPECT_EQ(page->isJoinLabel()->text(), "60 参与");
    EXPECT_EQ(page->surplusLabel()->text(), "剩余 40");
    EXPECT_EQ(page->headTitleLabel()->text(), "华为手机");
    EXPECT_EQ(page->myImagePlayerView()->imageURLs(),
              (std::vector<std::string>{"http://img/1.png", "http://img/2.png"}));
    // The record that goes to the cart now carries the answer's sale values.
    EXPECT_EQ(page->commodityDict()["num"], "100");
    EXPECT_EQ(page->commodityDict()["re_num"], "40");
    EXPECT_EQ(page->commodityDict()["title"], "华为手机");
}

// Expected result labels and buttons of a closed, drawn answer whose listed keys are empty.
struct FallbackCase {
    const char* name;
    std::vector<const char*> blankKeys;  // set to "" in the answer
    const char* account;
    const char* count;
    const char* luckyNumber;
    bool luckyNumButtonShown;
    bool calculateButtonShown;
};

class DetailsFallbackTest : public DetailsViewControllerTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(DetailsFallbackTest, missingAnnouncedValuesReadAsQuestionMarks) {
    const FallbackCase& c = GetParam();
    kit::Json detail = detailAnswer("1", -5);
    // Emptying these keys and removing announce_time below covers both an empty and an absent
    // value in one answer; both must read as the fallback.
    for (const char* key : c.blankKeys) detail[key] = "";
    detail.erase("announce_time");  // missing rather than empty
    auto page = openWith(detail);
    EXPECT_EQ(page->userView()->accountLabel()->text(), c.account);
    EXPECT_EQ(page->userView()->numLabel()->text(), c.count);
    EXPECT_EQ(page->userView()->timeLabel()->text(), "揭晓时间：???");
    EXPECT_EQ(page->userView()->luckNumLabel()->text(), c.luckyNumber);
    EXPECT_EQ(page->userView()->luckyNumButton()->isHidden(), !c.luckyNumButtonShown);
    EXPECT_EQ(page->userView()->calculateButton()->isHidden(), !c.calculateButtonShown);
}

// Without a winner name the winner-numbers button hides. Without lucky number and count the
// calculation button hides and both labels fall back, while the name keeps its value.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, DetailsFallbackTest,
    testing::Values(
        FallbackCase{"allPresent", {}, "获奖账户：小明", "本期参与：12 次", "幸运号码:10000042", true, true},
        FallbackCase{
            "noWinnerName", {"announce_name"}, "获奖账户：???", "本期参与：12 次", "幸运号码:10000042", false, true},
        FallbackCase{"noLuckyNumber",
                     {"announce_no", "announce_num"},
                     "获奖账户：小明",
                     "本期参与：??? 次",
                     "幸运号码:???",
                     true,
                     false}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(DetailsViewControllerTest, countingResultHidesTheWinnerUntilTheCountdownEndsThenRefreshes) {
    const int& detailCalls = routeCountingThenDrawn();
    auto page = open();
    // The first answer still counts down, so the winner reads as unknown and the placeholder
    // images show until the draw.
    EXPECT_EQ(page->userView()->accountLabel()->text(), "获奖账户：???");
    EXPECT_EQ(page->userView()->luckNumLabel()->text(), "幸运号码:???");
    EXPECT_TRUE(page->userView()->luckyNumButton()->isHidden());
    EXPECT_EQ(page->userView()->beforewinerImage()->imageName(), "openwiner");
    EXPECT_EQ(page->userView()->winnerHeadImage()->imageName(), "userhead");

    advance(27);  // one second went by while the page was pushed
    // About 28 of the 30 seconds have passed, so the countdown still runs and no second request
    // has gone out.
    EXPECT_EQ(detailCalls, 1);
    advance(2);
    // Two more seconds reach the draw, and drain delivers the second answer, which is already
    // drawn.
    drain();
    EXPECT_EQ(detailCalls, 2);
    // Participants are asked for again with the detail, two requests in all.
    EXPECT_EQ(transport->requestsTo(kParticipantsPath).size(), 2u);
    EXPECT_EQ(page->userView()->accountLabel()->text(), "获奖账户：小明");
    EXPECT_TRUE(page->userView()->countDowmView()->isHidden());
    EXPECT_FALSE(page->userView()->indentView()->isHidden());
}

TEST_F(DetailsViewControllerTest, countdownRunsToTheAnnouncementItselfBeforeItRefreshes) {
    const int& detailCalls = routeCountingThenDrawn();
    advance(0.4);  // the page opens part-way through a second
    auto page = open();
    // Opening at 0.4 s plus the second of the push gives 1.4 s, and 28.2 more reaches 29.6 s while
    // the draw is at 30 s.
    advance(28.2);  // 0.4 s before the announcement
    EXPECT_EQ(detailCalls, 1);
    EXPECT_FALSE(page->userView()->countDowmView()->isHidden());
    // Half a second more reaches 30.1 s, just past the draw, so the refresh follows the draw time
    // itself.
    advance(0.5);
    drain();
    EXPECT_EQ(detailCalls, 2);
    EXPECT_EQ(page->userView()->accountLabel()->text(), "获奖账户：小明");
}

TEST_F(DetailsViewControllerTest, poppedPageCountdownAndLateAnswersDoNothing) {
    // The back button is found by its image and tapped while the test still holds the page. The
    // page's 30-second countdown must then neither send requests nor open a dialog.
    auto page = openWith(detailAnswer("1", 30));  // kept alive here, as the worst case
    ASSERT_TRUE(kit::test::tap(kit::test::findFirst(page->view(), [](const kit::View& v) {
        auto button = dynamic_cast<const kit::Button*>(&v);
        return button && button->image() == "icon_back";
    })));
    EXPECT_NE(stack()->topViewController(), page);

    // Clearing first means only requests made after leaving are counted.
    transport->clearRequests();
    advance(60);
    drain();
    EXPECT_EQ(transport->requestCount(), 0u);
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(DetailsViewControllerTest, failureOfAPageNoLongerShownOpensNoDialog) {
    transport->routeFailure(kDetailPath, "unreachable");
    transport->routeJson(kParticipantsPath, kit::Json::array());
    // Held responses let the page leave before its failed detail answer arrives, and that late
    // failure must show no dialog.
    transport->holdResponses(true);
    auto page = open();
    page->leftItemClick();
    transport->releaseAll();
    drain();
    EXPECT_TRUE(openDialogs().empty());
}

// One way the detail refresh can fail, with the dialog message and the single button title
// expected for it.
struct FailureCase {
    const char* name;
    std::function<void(kit::FakeTransport&)> route;
    const char* message;
    const char* button;
};

class DetailsFailureTest : public DetailsViewControllerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(DetailsFailureTest, showsItsDialogAndKeepsTheStateButtons) {
    // A closed period without a lucky number hides the calculation button...
    kit::Json detail = detailAnswer("1", -5);
    detail["announce_no"] = "";
    auto page = openWith(detail);
    ASSERT_TRUE(page->userView()->calculateButton()->isHidden());

    // ...and a refresh that fails must not bring it back.
    GetParam().route(*transport);
    // The failing route is set only now, so the first answer loads and only the refresh fails.
    page->headerRereshing();
    drain();
    ASSERT_EQ(openDialogs().size(), 1u);
    auto dialog = openDialogs().front();
    EXPECT_EQ(dialog->title(), "温馨提示");
    EXPECT_EQ(dialog->message(), GetParam().message);
    EXPECT_EQ(dialog->buttonTitleList(), std::vector<std::string>{GetParam().button});
    // After the failure the page keeps the first answer's closed, announced state, its hidden
    // calculation button and its touch handling.
    EXPECT_TRUE(page->userView()->calculateButton()->isHidden());
    EXPECT_EQ(page->layout().state, DetailsState::closedAnnounced);
    EXPECT_TRUE(page->view()->isUserInteractionEnabled());
}

// Each failure keeps its own message text. The transport failure and the non-object answer share
// one button title, and both refusals share another. A refusal with a msg shows that msg, and one
// without shows a default text.
INSTANTIATE_TEST_SUITE_P(
    Failures, DetailsFailureTest,
    testing::Values(FailureCase{"transport", [](kit::FakeTransport& t) { t.routeFailure(kDetailPath, "down"); },
                                "商品详情获取失败，请稍后重试", "确定"},
                    FailureCase{"notADictionary",
                                [](kit::FakeTransport& t) { t.routeJson(kDetailPath, kit::Json::array()); },
                                "商品详情获取失败，请稍后重试！", "确定"},
                    FailureCase{"refusedWithMessage",
                                [](kit::FakeTransport& t) {
                                    // succeed is a number here and a string below, and both forms
                                    // must be read as a refusal.
                                    t.routeJson(kDetailPath, {{"succeed", 0}, {"msg", "期数不存在"}});
                                },
                                "期数不存在", "知道了"},
                    FailureCase{"refusedWithoutMessage",
                                [](kit::FakeTransport& t) {
                                    t.routeJson(kDetailPath, {{"succeed", "0"}});
                                },
                                "商品详情获取失败，请稍后重试！！", "知道了"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(DetailsViewControllerTest, recordWithoutDetailAddressFailsAndKeepsTheCreationState) {
    kit::Json record = openerRecord();
    // Without a detail URL no request goes out, yet a dialog opens. The page stays as created: a
    // 340 header, no sale or result block, and a next bar that shows but takes no taps.
    record.erase("detail");
    transport->routeJson(kParticipantsPath, kit::Json::array());
    auto page = open(record);
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), "商品详情获取失败，请稍后重试");
    EXPECT_FALSE(page->myTableView()->isHidden());
    EXPECT_TRUE(page->joinProView()->isHidden());
    EXPECT_TRUE(page->userView()->isHidden());
    EXPECT_EQ(page->myTableView()->tableHeaderView()->frame().height, 340);
    EXPECT_TRUE(page->shopBarView()->isHidden());
    EXPECT_FALSE(page->nextBarView()->isHidden());
    EXPECT_FALSE(page->nextBarView()->isUserInteractionEnabled());
}

TEST_F(DetailsViewControllerTest, closedPeriodWithoutRunningSuccessorHasNoBottomBar) {
    kit::Json detail = detailAnswer("1", -5);
    // An empty new_pn_id means no running period follows, so neither bar shows and the table
    // reaches the window's bottom.
    detail["new_pn_id"] = "";
    auto page = openWith(detail);
    EXPECT_TRUE(page->nextBarView()->isHidden());
    EXPECT_TRUE(page->shopBarView()->isHidden());
    EXPECT_EQ(page->myTableView()->frame().maxY(), window->frame().height);
}

TEST_F(DetailsViewControllerTest, participantsPageForwardAndAskForAnEmptyPageAgain) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    // Page 1 holds 10 rows, page 2 holds 4, and any later page is empty.
    transport->route(kParticipantsPath, [](const kit::HttpRequest& request) {
        const std::string query = request.query();
        kit::Json body = query.find("PIN=1") != std::string::npos   ? participants(1, 10)
                         : query.find("PIN=2") != std::string::npos ? participants(11, 4)
                                                                    : kit::Json::array();
        return jsonResponse(body);
    });
    auto page = open();
    ASSERT_EQ(page->commentList().size(), 10u);
    EXPECT_EQ(page->myTableView()->numberOfRows(0), 10);
    auto first = transport->requestsTo(kParticipantsPath).at(0);
    EXPECT_EQ(first.query(), "pn_id=11&PIN=1");
    // Participant requests are signed over PIN then pn_id: page 1 of period 11 gives "111", and
    // page 3 gives "311".
    EXPECT_EQ(first.header("sign"), signOf("111"));

    page->footerRereshing();
    drain();
    EXPECT_EQ(page->commentList().size(), 14u);
    EXPECT_EQ(page->page(), 2);

    page->footerRereshing();  // page 3 is empty: the list stays, the page steps back
    drain();
    EXPECT_EQ(page->commentList().size(), 14u);
    EXPECT_EQ(page->page(), 2);
    // Because the empty page stepped the number back to 2, the next load asks for page 3 again.
    page->footerRereshing();
    drain();
    const auto requests = transport->requestsTo(kParticipantsPath);
    EXPECT_EQ(requests.back().query(), "pn_id=11&PIN=3");
    EXPECT_EQ(requests.back().header("sign"), signOf("311"));

    // A pull-down replaces the rows with page 1.
    page->headerRereshing();
    drain();
    EXPECT_EQ(page->commentList().size(), 10u);
}

TEST_F(DetailsViewControllerTest, pageOvertakenByAPullDownChangesNothing) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->route(kParticipantsPath, [](const kit::HttpRequest& request) {
        const bool first = request.query().find("PIN=1") != std::string::npos;
        return jsonResponse(first ? participants(1, 10) : participants(11, 10));
    });
    auto page = open();
    // Holding responses from here on lets the pull-down start before page 2's answer arrives.
    transport->holdResponses(true);
    page->footerRereshing();  // page 2 leaves...
    page->headerRereshing();  // ...and a pull-down overtakes it
    // Three held: page 2 of the participants, then the pull-down's detail and page 1 requests.
    ASSERT_EQ(transport->heldCount(), 3u);
    transport->release(0);  // page 2 arrives after the pull-down began: outdated
    transport->releaseAll();
    drain();
    // Page 2 would add 10 more rows, so a count of 10 starting at buyer1 shows that the outdated
    // page was dropped.
    EXPECT_EQ(page->commentList().size(), 10u);
    EXPECT_EQ(page->commentList()[0]["nickname"], "buyer1");
    EXPECT_EQ(page->page(), 1);
    // Both refresh controls must stop even though page 2's answer is thrown away.
    EXPECT_FALSE(page->myTableView()->refreshHeader()->isRefreshing());
    EXPECT_FALSE(page->myTableView()->loadMoreFooter()->isRefreshing());
}

TEST_F(DetailsViewControllerTest, collapsedListKeepsItsRowsForLater) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->routeJson(kParticipantsPath, participants(1, 3));
    auto page = open();
    // The first tap collapses the participant rows and the second shows the same three again, so
    // collapsing keeps the loaded list.
    page->allJoinViewTap();
    EXPECT_EQ(page->myTableView()->numberOfRows(0), 0);
    page->allJoinViewTap();
    EXPECT_EQ(page->myTableView()->numberOfRows(0), 3);
}

TEST_F(DetailsViewControllerTest, participantRowShowsColouredNameAndCount) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->routeJson(kParticipantsPath, participants(1, 1));
    auto page = open();
    auto cell = kit::test::findFirstOf<BuyRecordCell>(page->myTableView());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->userNameLabel()->text(), "buyer1(10.0.0.1)");
    EXPECT_EQ(cell->joinNumLabel()->text(), "参与了[2]次 2026-12-12 09:00:00.100");
    // The count alone is coloured: one run starting at index 4, where the count's digit follows
    // the four lead characters.
    ASSERT_EQ(cell->joinNumLabel()->attributedText()->runs().size(), 1u);
    EXPECT_EQ(cell->joinNumLabel()->attributedText()->runs()[0].start, 4u);
}

TEST_F(DetailsViewControllerTest, tappingABuyerOpensTheBuyersPageWithTheRowsRecord) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->routeJson(kParticipantsPath, participants(1, 2));
    auto page = open();
    kit::test::scroll(page->myTableView(), 300);  // the rows start below the header
    ASSERT_TRUE(kit::test::tapText(page->myTableView(), "buyer1(10.0.0.1)"));
    auto user = std::dynamic_pointer_cast<UserDetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(user);
    // The buyer page gets the row's record as served, for example u_id "1" for buyer1.
    EXPECT_EQ(user->userInfoDict(), participants(1, 1)[0]);
}

TEST_F(DetailsViewControllerTest, winnerTapOpensTheWinnerOnlyOnceAnnouncedAndKnown) {
    auto page = openWith(detailAnswer("1", -5));
    page->winnerHeadTap();
    auto user = std::dynamic_pointer_cast<UserDetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(user);
    // The winner page gets only img, nickname and u_id, taken from announce_img, announce_name and
    // announce_id.
    EXPECT_EQ(user->userInfoDict(), (kit::Json{{"img", "http://img/u.png"}, {"nickname", "小明"}, {"u_id", "77"}}));
    stack()->popViewController(false);

    kit::Json noId = detailAnswer("1", -5);
    // Without announce_id the same tap must open nothing after the refresh.
    noId.erase("announce_id");
    transport->routeJson(kDetailPath, noId);
    page->headerRereshing();
    drain();
    page->winnerHeadTap();
    EXPECT_EQ(stack()->topViewController(), page);
}

TEST_F(DetailsViewControllerTest, winnerTapDuringTheCountdownDoesNothing) {
    auto page = openWith(detailAnswer("1", 30));
    // During a countdown the winner is not known yet, so the tap keeps the page on top.
    page->winnerHeadTap();
    EXPECT_EQ(stack()->topViewController(), page);
}

TEST_F(DetailsViewControllerTest, addToCartPostsTheRecordWithTheAnswersSaleValues) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->routeJson(kParticipantsPath, kit::Json::array());
    std::vector<kit::Json> posted;
    // Each cart action posts the record on addShopCartDispose. Adding to the cart selects tab
    // index 4. Buying at once posts again, selects index 3, shows the tab bar and pops this stack
    // to its root.
    auto observation = kit::NotificationCenter::defaultCenter().observe(
        "addShopCartDispose", [&](const kit::Json& record) { posted.push_back(record); });
    auto page = open();

    ASSERT_TRUE(kit::test::tapText(page->view(), "加入购物车"));
    ASSERT_EQ(posted.size(), 1u);
    // The answer's re_num 40 replaces the record's 999, while p_id still comes from the record.
    EXPECT_EQ(posted[0]["re_num"], "40");
    EXPECT_EQ(posted[0]["p_id"], "3");
    EXPECT_TRUE(kit::test::findText(page->view(), "添加成功"));
    EXPECT_EQ(tabs->selectedIndex(), 4);

    ASSERT_TRUE(kit::test::tapText(page->view(), "立即购买"));
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(tabs->selectedIndex(), 3);
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_EQ(stack()->viewControllers().size(), 1u);
}

TEST_F(DetailsViewControllerTest, nextPeriodOpensThePeriodThatRuns) {
    auto page = openWith(detailAnswer("1", -5));
    EXPECT_EQ(page->nextTitleLabel()->text(), "第3期进行中");
    ASSERT_TRUE(kit::test::tapText(page->view(), "立即前往"));
    auto next = std::dynamic_pointer_cast<DetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(next);
    EXPECT_NE(next, page);
    // The next page's record takes the running period's new_ ids and keeps the opener's other
    // fields, such as img. Its detail request uses new_detail.
    EXPECT_EQ(next->commodityDict()["pn_id"], "12");
    EXPECT_EQ(next->commodityDict()["pro_no"], "3");
    EXPECT_EQ(next->commodityDict()["img"], "http://img/p.png");
    EXPECT_EQ(transport->requestsTo(kDetailPath).back().url,
              "http://shop.test/api/ios/sdk/PRODUCT_DETAIL.php?pn_id=12&p_id=3&pro_no=3");
}

TEST_F(DetailsViewControllerTest, calculationButtonOpensTheAnnouncedPeriodsCalculation) {
    transport->routeJson(kDetailPath, detailAnswer("1", -5));
    transport->routeJson(kParticipantsPath, kit::Json::array());
    transport->routeJson("PRODUCT_RESULT.php", {{"succeed", "1"}});
    auto page = open();
    ASSERT_TRUE(kit::test::tapText(page->view(), "查看计算详情"));
    auto calculation = std::dynamic_pointer_cast<LuckyRuleViewController>(stack()->topViewController());
    ASSERT_TRUE(calculation);
    // The calculation screen gets announce_pn_id 10, the drawn period, not period 11 that was
    // opened.
    EXPECT_EQ(calculation->publishPnid(), "10");
}

TEST_F(DetailsViewControllerTest, winnersNumbersPopupAsksForTheWinnerAndMarksTheWinningNumber) {
    transport->routeJson(kDetailPath, detailAnswer("1", -5));
    transport->routeJson(kParticipantsPath, kit::Json::array());
    // The list mixes numbers and strings, and each must be shown followed by two spaces.
    transport->routeJson("USER_JACKPOT.php", kit::Json::array({10000041, "10000042", 10000043}));
    auto page = open();
    ASSERT_TRUE(kit::test::tapText(page->view(), "查看TA的号码"));
    drain();
    auto popup = page->luckyNumberPopup();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->ruleTitleLabel()->text(), "(第1期)华为手机");
    EXPECT_EQ(popup->ruleJoinNumLabel()->text(), "参与 12次 幸运号码");
    EXPECT_EQ(popup->allNumLabel()->text(), "10000041  10000042  10000043  ");
    const auto request = transport->requestsTo("USER_JACKPOT.php").at(0);
    EXPECT_EQ(request.query(), "u_id=77&pn_id=10");
    // The request is signed over pn_id then u_id: 10 and 77 give "1077".
    EXPECT_EQ(request.header("sign"), signOf("1077"));
}

TEST_F(DetailsViewControllerTest, reducedModeAddsTheSuffixToTheTitle) {
    // With mainEnable set to "0" the page appends a fixed suffix to the product title.
    kit::UserDefaults::standard().set("mainEnable", "0");
    auto page = openWith(detailAnswer("0", -5));
    EXPECT_EQ(page->headTitleLabel()->text(), "华为手机(本活动与苹果公司无关)");
}

}  // namespace

namespace {

TEST_F(DetailsViewControllerTest, pastPeriodsListTheProductAndTheirRowsOpenTheirPeriodsDrawPage) {
    transport->routeJson(kDetailPath, detailAnswer("0", -5));
    transport->routeJson(kParticipantsPath, kit::Json::array());
    kit::Json earlier = openerRecord("1");
    earlier["pn_id"] = "10";
    // Past periods are asked for by product p_id 3, and one earlier period is served for it.
    transport->routeJson("PRODUCT_HISTORY.php", kit::Json::array({earlier}));
    auto page = open();

    ASSERT_TRUE(kit::test::tapText(page->view(), "往期揭晓"));
    auto past = std::dynamic_pointer_cast<PastPublishViewController>(stack()->topViewController());
    ASSERT_TRUE(past);
    EXPECT_EQ(past->publishPid(), "3");
    drain();
    ASSERT_EQ(past->pastPublishMArr().size(), 1u);

    past->myTableView()->selectRow({0, 0});
    auto period = std::dynamic_pointer_cast<DetailsViewController>(stack()->topViewController());
    ASSERT_TRUE(period);
    EXPECT_NE(period, page);
    // Selecting the row opens a new detail page with that row's record unchanged.
    EXPECT_EQ(period->commodityDict(), earlier);
}

}  // namespace
