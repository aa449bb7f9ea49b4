/*
 * Tests the lucky-number popup on its own, created over the top screen's view. Opening it with a
 * `Card` fills the card texts and fetches the record's numbers from USER_JACKPOT.php, reporting
 * the start and end of the request through `onBusyChanged`. The tests check the texts and the
 * marking of the first winning number, how odd answers fill or leave the numbers area, and
 * scrolling through thousands of numbers. They also check that a failure leaves the card open,
 * that a late answer for an earlier record is dropped, that reopening the same record while its
 * answer is pending sends no second request, and that closing still lets the answer fill the
 * hidden card.
 */
#include "support/ScreenTestFixture.h"
#include "support/TextOnScreen.h"

#include "kit/automation/Interact.h"
#include "kit/ui/Utf8.h"
#include "ui/LuckyNumberPopup.h"

#include <gtest/gtest.h>

namespace {

const char* const kJackpotPath = "USER_JACKPOT.php";
// Colour of marked text; `marked()` asserts that the first run has it.
const kit::Color kMark = kit::Color::rgb(217, 24, 37);

class LuckyNumberPopupTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
        root = stack()->topViewController()->view();
        popup = LuckyNumberPopup::create(root);
        // Records every busy change in order, so tests can check that each request is reported as
        // exactly one start and one end.
        popup->onBusyChanged = [this](bool busy) { busyChanges.push_back(busy); };
    }

    static LuckyNumberPopup::Card card(const char* period, const char* winning = "10000042") {
        // The fields, in order, are title, join count, user id, period and winning number. The
        // request built from card("10") is "u_id=77&pn_id=10", signed over "10" followed by "77".
        return {std::string("title of ") + period, "3", "77", period, winning};
    }

    // The characters coloured as the mark, as text.
    template <class View>
    static std::string marked(const std::shared_ptr<View>& label) {
        // Only the first coloured run counts. A label with no attributed text or no runs gives "".
        const auto& text = label->attributedText();
        if (!text || text->runs().empty()) return "";
        const auto& run = text->runs().front();
        EXPECT_EQ(run.color, kMark);
        return kit::utf8::substring(text->text(), run.start, run.length);
    }

    std::shared_ptr<kit::View> root;
    std::shared_ptr<LuckyNumberPopup> popup;
    std::vector<bool> busyChanges;
};

TEST_F(LuckyNumberPopupTest, showsTheNumbersWithTheWinningOneMarked) {
    // Numbers may come as JSON numbers or strings; both are shown, each followed by two spaces.
    transport->routeJson(kJackpotPath, kit::Json::array({10000041, "10000042", 10000043}));
    popup->open(card("10"));
    EXPECT_TRUE(popup->isOpen());
    // The popup is open and its request outstanding until the transport's answer is drained.
    EXPECT_TRUE(popup->isRequestLucky());
    drain();
    EXPECT_FALSE(popup->isRequestLucky());
    EXPECT_EQ(popup->ruleTitleLabel()->text(), "title of 10");
    EXPECT_EQ(popup->ruleJoinNumLabel()->text(), "参与 3次 幸运号码");
    // The join count is marked in the same colour as the winning number.
    EXPECT_EQ(marked(popup->ruleJoinNumLabel()), "3");
    EXPECT_EQ(popup->allNumLabel()->text(), "10000041  10000042  10000043  ");
    EXPECT_EQ(marked(popup->allNumLabel()), "10000042");
    EXPECT_EQ(popup->allNumLabel()->attributedText()->lineSpacing(), 5);
    // One request gives exactly one true followed by one false.
    EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
    const auto request = transport->requestsTo(kJackpotPath).at(0);
    EXPECT_EQ(request.query(), "u_id=77&pn_id=10");
    EXPECT_EQ(request.header("sign"), signOf("1077"));
}

struct AnswerCase {
    const char* name;
    kit::Json answer;
    const char* winning;
    const char* numbers;
    const char* mark;
};

// Runs the same open-and-drain check over each answer below.
class LuckyNumberAnswerTest : public LuckyNumberPopupTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(LuckyNumberAnswerTest, fillsOrLeavesTheNumbersArea) {
    transport->routeJson(kJackpotPath, GetParam().answer);
    popup->open(card("10", GetParam().winning));
    drain();
    EXPECT_EQ(popup->allNumLabel()->text(), GetParam().numbers);
    EXPECT_EQ(marked(popup->allNumLabel()), GetParam().mark);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(popup->isRequestLucky());
}

// A non-list answer leaves the area empty. An empty winning number marks nothing. With a
// duplicated winning number, only its first occurrence is marked.
INSTANTIATE_TEST_SUITE_P(
    Answers, LuckyNumberAnswerTest,
    testing::Values(AnswerCase{"emptyList", kit::Json::array(), "10000042", "", ""},
                    AnswerCase{"notAList", kit::Json{{"succeed", "0"}}, "10000042", "", ""},
                    AnswerCase{"winnerNotHeld", kit::Json::array({"10000001"}), "10000042", "10000001  ", ""},
                    AnswerCase{"noWinnerYet", kit::Json::array({"10000042"}), "", "10000042  ", ""},
                    AnswerCase{"firstOccurrenceOnly", kit::Json::array({"10000042", "10000042"}), "10000042",
                               "10000042  10000042  ", "10000042"}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(LuckyNumberPopupTest, everyNumberOfThousandsScrollsIntoSightWithTheWinningOneMarked) {
    kit::Json numbers = kit::Json::array();
    // Builds 3000 numbers, 10000001 to 10003000, far more than the card shows at once.
    for (int n = 1; n <= 3000; ++n) numbers.push_back(std::to_string(10000000 + n));
    transport->routeJson(kJackpotPath, numbers);
    // The popup belongs to tab 4's screen, so that tab must be selected for its text to reach the
    // window.
    tabs->setSelectedIndex(4);  // the tab whose screen holds the popup
    popup->open(card("10", "10002999"));
    drain();
    advance(1);  // the card has popped up
    EXPECT_TRUE(textOnScreen(*window, "10000001"));
    EXPECT_FALSE(textOnScreen(*window, "10003000"));

    const auto& area = popup->allNumLabel();
    const kit::Point middle = area->convertRect(area->bounds(), nullptr).center();
    // Three very long upward drags move the numbers to the end whatever the scroll limit.
    for (int i = 0; i < 3; ++i) window->sendDrag(middle, {0, -1e7});
    EXPECT_TRUE(textOnScreen(*window, "10002998  10002999  10003000"));
    // Only the labels currently on screen are checked; the line holding 10002999 must mark just
    // that number.
    for (const auto& label : area->shownLabels()) {
        if (label->text().find("10002999") != std::string::npos) {
            EXPECT_EQ(marked(label), "10002999");
        }
    }
}

TEST_F(LuckyNumberPopupTest, failedRequestLeavesTheCardOpenAndEmpty) {
    transport->routeFailure(kJackpotPath, "down");
    popup->open(card("10"));
    drain();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->allNumLabel()->text(), "");
    // A failed request still ends the busy state and leaves the numbers area empty.
    EXPECT_FALSE(popup->isRequestLucky());
    EXPECT_EQ(busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(LuckyNumberPopupTest, anEarlierRecordsAnswerNeverFillsALaterRecordsCard) {
    transport->route(kJackpotPath, [](const kit::HttpRequest& request) {
        kit::HttpResponse response;
        response.status = 200;
        response.contentType = "application/json";
        // Each record gets a different answer, so a wrong fill would be visible.
        response.body = request.query().find("pn_id=10") != std::string::npos ? "[\"10000001\"]" : "[\"20000002\"]";
        return response;
    });
    transport->holdResponses(true);
    popup->open(card("10"));
    popup->open(card("20"));
    EXPECT_EQ(popup->ruleTitleLabel()->text(), "title of 20");
    // Opening a second record does not cancel the first request; both stay held.
    ASSERT_EQ(transport->heldCount(), 2u);

    transport->release(0);  // the first record's numbers arrive late
    drain();
    // The first record's late answer is dropped, and the popup still waits for the second one.
    EXPECT_EQ(popup->allNumLabel()->text(), "");
    EXPECT_TRUE(popup->isRequestLucky());

    transport->release(0);
    drain();
    // Only the answer for the record currently shown fills the card.
    EXPECT_EQ(popup->allNumLabel()->text(), "20000002  ");
    EXPECT_FALSE(popup->isRequestLucky());
}

TEST_F(LuckyNumberPopupTest, reopeningTheSameRecordSendsNoSecondRequest) {
    transport->routeJson(kJackpotPath, kit::Json::array({"10000001"}));
    transport->holdResponses(true);
    popup->open(card("10"));
    popup->closeButtonClick();
    popup->open(card("10"));
    // Reopening the same record while its answer is pending reuses that request.
    EXPECT_EQ(transport->heldCount(), 1u);
    transport->releaseAll();
    drain();
    EXPECT_EQ(popup->allNumLabel()->text(), "10000001  ");
}

TEST_F(LuckyNumberPopupTest, closingBeforeTheAnswerStillFillsTheHiddenCardAndReopeningEmptiesIt) {
    transport->routeJson(kJackpotPath, kit::Json::array({"10000001"}));
    popup->open(card("10"));
    ASSERT_TRUE(kit::test::tapText(popup->rulebgView(), "确定"));
    EXPECT_FALSE(popup->isOpen());
    drain();
    EXPECT_FALSE(popup->isRequestLucky());
    // The answer still fills the card after it was closed with the "确定" button.
    EXPECT_EQ(popup->allNumLabel()->text(), "10000001  ");

    transport->holdResponses(true);
    popup->open(card("10"));
    // Reopening clears the numbers before the new, held answer arrives.
    EXPECT_EQ(popup->allNumLabel()->text(), "");
}

}  // namespace
