/*
 * Tests PagedList, which hands out a ticket for each page request and judges every answer against
 * the newest ticket, reporting an Outcome. It ends the header or footer spinner through its two
 * callbacks. A refresh asks for page 1 and overtakes whatever is in flight, so older answers come
 * back Outdated. nextPage asks for the page after the shown one and is refused while a request
 * runs. Later tests cover the KeepsRows mode, where fail leaves rows in place, the placeholder
 * state and view, the attached refresh controls, and merge, which applies an Outcome to a record
 * array.
 */
#include "ui/PagedList.h"

#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Outcome = PagedList::Outcome;
using Source = PagedList::Source;

// A list with its two refresh controls counted as a screen would see them.
struct PagedListFixture : ::testing::Test {
    PagedList list;
    int headerEnds = 0;
    int footerEnds = 0;

    void SetUp() override {
        // The end callbacks are set before any request, so every spinner end in a test is counted.
        list.endHeaderRefreshing = [this] { ++headerEnds; };
        list.endFooterRefreshing = [this] { ++footerEnds; };
    }

    // Loads page 1 and page 2 with records, as after two pulls.
    void loadTwoPages() {
        // The refresh ends the header once and page 2 ends the footer once, so tests that call
        // this start from one header end and one footer end.
        ASSERT_EQ(list.finish(list.refresh(), true), Outcome::Replace);
        auto second = list.nextPage();
        ASSERT_TRUE(second);
        ASSERT_EQ(list.finish(*second, true), Outcome::Append);
    }
};

TEST_F(PagedListFixture, PagesForwardOneAtATime) {
    auto first = list.refresh();
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(list.finish(first, true), Outcome::Replace);
    // Pages 2, 3 and 4 each end the footer, giving three footer ends against the single header end
    // of the first refresh.
    for (int expected = 2; expected <= 4; ++expected) {
        auto next = list.nextPage();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->page, expected);
        EXPECT_EQ(list.finish(*next, true), Outcome::Append);
        EXPECT_EQ(list.page(), expected);
    }
    EXPECT_EQ(headerEnds, 1);
    EXPECT_EQ(footerEnds, 3);
    EXPECT_FALSE(list.isLoading());
}

TEST_F(PagedListFixture, EmptyOrFailedLaterPageAsksForTheSamePageAgain) {
    loadTwoPages();
    // An empty answer and a failure are the same to the list.
    auto third = list.nextPage();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->page, 3);
    // Passing false means no records. The shown page stays 2, so the next pull-up asks for page 3
    // again.
    EXPECT_EQ(list.finish(*third, false), Outcome::EmptyLaterPage);
    EXPECT_EQ(list.page(), 2);
    auto again = list.nextPage();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 3);
    // One footer end comes from loadTwoPages and one from the empty page 3. The repeated request
    // has not ended its spinner yet.
    EXPECT_EQ(footerEnds, 2);
}

TEST_F(PagedListFixture, LatePageAnswerAfterAReloadChangesNothingAndEndsItsFooter) {
    loadTwoPages();
    auto third = list.nextPage();
    // The refresh is taken while page 3 is still out, which makes the page-3 ticket outdated
    // whichever answer arrives first.
    auto reload = list.refresh();
    ASSERT_TRUE(third);
    EXPECT_EQ(reload.page, 1);

    // Page 1 answers first; the page-3 answer then arrives late.
    EXPECT_EQ(list.finish(reload, true), Outcome::Replace);
    // Even an outdated answer ends the footer it started. The page count stays at the reload's 1,
    // so the next pull-up asks for page 2.
    EXPECT_EQ(list.finish(*third, true), Outcome::Outdated);
    EXPECT_EQ(list.page(), 1);
    EXPECT_EQ(headerEnds, 2);
    EXPECT_EQ(footerEnds, 2);
    EXPECT_FALSE(list.isLoading());
    auto next = list.nextPage();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
}

TEST_F(PagedListFixture, LatePageAnswerBeforeTheReloadAnswersIsIgnoredToo) {
    loadTwoPages();
    auto third = list.nextPage();
    auto reload = list.refresh();
    EXPECT_EQ(list.finish(*third, true), Outcome::Outdated);
    EXPECT_EQ(footerEnds, 2);
    // The header end waits for the reload's own answer, even though the page-3 answer arrived
    // first.
    EXPECT_EQ(headerEnds, 1) << "the reload is still running";
    EXPECT_EQ(list.finish(reload, false), Outcome::EmptyFirstPage);
    EXPECT_EQ(headerEnds, 2);
}

TEST_F(PagedListFixture, OvertakenReloadKeepsTheHeaderSpinningUntilTheNewestAnswers) {
    auto older = list.refresh();
    auto newer = list.refresh();
    // The older refresh is Outdated and ends nothing, so the header keeps spinning for the newer
    // refresh, which ends it once.
    EXPECT_EQ(list.finish(older, true), Outcome::Outdated);
    EXPECT_EQ(headerEnds, 0);
    EXPECT_EQ(list.finish(newer, true), Outcome::Replace);
    EXPECT_EQ(headerEnds, 1);
}

TEST_F(PagedListFixture, PullUpDuringAReloadIsRefusedAndItsFooterEnded) {
    auto reload = list.refresh();
    // A pull-up during a refresh gets no ticket, and its footer is ended right away so the refused
    // pull does not leave it spinning.
    EXPECT_FALSE(list.nextPage());
    EXPECT_EQ(footerEnds, 1);
    list.finish(reload, true);
    EXPECT_TRUE(list.nextPage());
}

TEST_F(PagedListFixture, SecondPullUpWhileOneRunsLeavesTheRunningFooterAlone) {
    list.finish(list.refresh(), true);
    auto second = list.nextPage();
    // A second pull-up while page 2 runs is refused without ending the footer, because the footer
    // belongs to the running request. Only the page-2 answer ends it.
    EXPECT_FALSE(list.nextPage());
    EXPECT_EQ(footerEnds, 0);
    list.finish(*second, true);
    EXPECT_EQ(footerEnds, 1);
}

TEST_F(PagedListFixture, SilentReloadEndsNoControlButAPullDuringItIsEnded) {
    // A Silent refresh ends no control. The pulled refresh overtakes it, so the silent answer is
    // Outdated and the only header end comes from the pulled refresh.
    auto silent = list.refresh(Source::Silent);
    auto pulled = list.refresh();
    EXPECT_EQ(list.finish(silent, true), Outcome::Outdated);
    EXPECT_EQ(headerEnds, 0);
    EXPECT_EQ(list.finish(pulled, true), Outcome::Replace);
    EXPECT_EQ(headerEnds, 1);

    // A silent refresh with no records still reports EmptyFirstPage but leaves both counts
    // unchanged.
    EXPECT_EQ(list.finish(list.refresh(Source::Silent), false), Outcome::EmptyFirstPage);
    EXPECT_EQ(headerEnds, 1);
    EXPECT_EQ(footerEnds, 0);
}

TEST(PagedListKeepingRows, FailedRefreshLeavesTheRowsAndTheirPageWhereAnEmptyOneEmptiesThem) {
    using P = PagedList::Placeholder;
    enum Ask { refresh, next };
    enum Result { records, empty, failed };
    struct Step {
        Ask ask;
        Result result;
        Outcome outcome;
        P placeholder;
        int page;  // the page shown afterwards
    };
    const Step steps[] = {
        {refresh, failed, Outcome::KeptRows, P::Empty, 1},  // nothing was shown: the list says it is empty
        {refresh, records, Outcome::Replace, P::Hidden, 1},     {next, records, Outcome::Append, P::Hidden, 2},
        {refresh, failed, Outcome::KeptRows, P::Hidden, 2},  // two pages stay, the next pull-up asks for page 3
        {next, failed, Outcome::EmptyLaterPage, P::Hidden, 2},  {next, records, Outcome::Append, P::Hidden, 3},
        {refresh, empty, Outcome::EmptyFirstPage, P::Empty, 1},
    };
    PagedList list(PagedList::FailedRefresh::KeepsRows);
    int headerEnds = 0;
    list.endHeaderRefreshing = [&] { ++headerEnds; };
    int refreshes = 0;
    // After every step the header end count must equal the number of refreshes, so fail ends the
    // header just as finish does.
    for (const Step& step : steps) {
        SCOPED_TRACE(&step - steps);
        // nextPage returns an optional while refresh returns a plain ticket, so the refresh ticket
        // is wrapped to give both branches one type.
        auto ticket = step.ask == refresh ? std::optional(list.refresh()) : list.nextPage();
        ASSERT_TRUE(ticket);
        if (step.ask == refresh) ++refreshes;
        // Failed steps go through fail. The rest go through finish, with true only for records.
        EXPECT_EQ(step.result == failed ? list.fail(*ticket) : list.finish(*ticket, step.result == records),
                  step.outcome);
        EXPECT_EQ(list.placeholder(), step.placeholder);
        EXPECT_EQ(list.page(), step.page);
        EXPECT_EQ(headerEnds, refreshes);
        EXPECT_FALSE(list.isLoading());
    }
    // A list that does not keep its rows empties them on a failed refresh, as on an empty one.
    PagedList plain;
    plain.finish(plain.refresh(), true);
    EXPECT_EQ(plain.fail(plain.refresh()), Outcome::EmptyFirstPage);
    EXPECT_EQ(plain.placeholder(), P::Empty);
}

TEST(PagedListPlaceholder, FollowsTheAnswersThatCount) {
    using P = PagedList::Placeholder;
    struct Step {
        bool refresh;
        bool hasRecords;
        P expected;
    };
    const Step steps[] = {
        {true, false, P::Empty},    // empty first page
        {false, false, P::Empty},   // an empty later page changes nothing
        {true, true, P::Hidden},    // records came
        {false, false, P::Hidden},  // an empty later page keeps the records shown
        {true, false, P::Empty},    // a failed reload empties the list
    };
    PagedList list;
    EXPECT_EQ(list.placeholder(), P::Loading);
    for (const Step& step : steps) {
        // Every answer here goes through finish, so the last step's failed reload is a refresh
        // answered with false.
        auto ticket = step.refresh ? std::optional(list.refresh()) : list.nextPage();
        ASSERT_TRUE(ticket);
        list.finish(*ticket, step.hasRecords);
        EXPECT_EQ(list.placeholder(), step.expected);
    }
}

}  // namespace

namespace {

TEST(PagedListPlaceholderView, SitsAboveTheListMiddleAndFollowsTheAnswers) {
    auto grid = kit::View::create({90, 64, 275, 553});
    PagedList list;
    list.attachPlaceholder(grid);
    const auto& view = list.placeholderView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->superview(), grid);
    // The side is 130 scaled by the screen width over 375. A 375-wide screen gives 130, and a
    // 414-wide screen gives about 143.5.
    const double side = 130 * kit::Screen::main().width() / 375;
    EXPECT_DOUBLE_EQ(view->frame().width, side);
    EXPECT_DOUBLE_EQ(view->frame().height, side);
    EXPECT_DOUBLE_EQ(view->frame().midX(), 275 / 2.0);
    // The view is centred on the grid's horizontal middle and 100 points above its vertical
    // middle, in the grid's own coordinates. For the 275 by 553 grid that is (137.5, 176.5).
    EXPECT_DOUBLE_EQ(view->frame().midY(), 553 / 2.0 - 100);
    EXPECT_EQ(view->imageName(), "jiazaizhong");
    EXPECT_FALSE(view->isHidden());

    // An empty first page switches the image but keeps the view shown. A first page with records
    // hides it.
    list.finish(list.refresh(), false);
    EXPECT_EQ(view->imageName(), "zanwujilu");
    EXPECT_FALSE(view->isHidden());
    list.finish(list.refresh(), true);
    EXPECT_TRUE(view->isHidden());
}

TEST(PagedListRefreshControls, PullsAskForPagesAndTheAnswersEndTheControls) {
    auto grid = kit::ScrollView::create({0, 64, 375, 553});
    PagedList list;
    std::optional<PagedList::Ticket> asked;
    // The two closures stand in for the header and footer pulls. Each stores the ticket it got so
    // the test can answer it.
    list.attachRefreshControls(
        grid, [&] { asked = list.refresh(); }, [&] { asked = list.nextPage(); });
    const auto& header = grid->refreshHeader();
    const auto& footer = grid->loadMoreFooter();
    ASSERT_TRUE(header && footer);

    // A pull on `control` asks for `page`; the answer, good or not, ends the control's spinning.
    auto expectPull = [&](kit::RefreshControl& control, int page, bool answered) {
        asked.reset();
        control.beginRefreshing();
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->page, page);
        EXPECT_TRUE(control.isRefreshing());
        list.finish(*asked, answered);
        EXPECT_FALSE(control.isRefreshing());
    };
    // ASSERT inside the lambda only returns from the lambda, so each call is wrapped to stop the
    // test on a fatal failure.
    ASSERT_NO_FATAL_FAILURE(expectPull(*header, 1, true));
    // After one loaded page the footer asks for page 2. Its answer with no records still ends the
    // footer.
    ASSERT_NO_FATAL_FAILURE(expectPull(*footer, 2, false));
}

TEST(PagedListMerge, AppliesEachOutcomeToTheShownRecords) {
    const kit::Json shown = kit::Json::array({1, 2});
    const kit::Json page = kit::Json::array({3});
    const struct {
        Outcome outcome;
        kit::Json expected;
    } cases[] = {
        {Outcome::Replace, kit::Json::array({3})},     {Outcome::Append, kit::Json::array({1, 2, 3})},
        {Outcome::EmptyFirstPage, kit::Json::array()}, {Outcome::EmptyLaterPage, kit::Json::array({1, 2})},
        {Outcome::Outdated, kit::Json::array({1, 2})}, {Outcome::KeptRows, kit::Json::array({1, 2})},
    };
    // Replace puts the page in place of [1, 2] and Append adds 3 after them. EmptyFirstPage clears
    // the records, and the other three outcomes leave them as they are.
    for (const auto& c : cases) {
        kit::Json records = shown;
        PagedList::merge(c.outcome, records, page);
        // The outcome's number is printed to name the failing case.
        EXPECT_EQ(records, c.expected) << static_cast<int>(c.outcome);
    }
}

}  // namespace
