#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Page bookkeeping shared by every paged list.
//
// Each request carries its own page and generation in a Ticket. A refresh starts a new
// generation, so an answer that a newer refresh has overtaken changes nothing. The shown page only
// moves forward when a later page brings records; an empty or failed later page leaves it where
// it was, so the next pull-up asks for the same page again. Every refresh control that a request
// started is ended once no request started by that control is left in flight.
//
// A failed page 1 empties the list like an empty one, unless the list is made to keep its rows:
// then a failed refresh leaves the rows (and the page they reach) as they were.
//
// The list's placeholder (its one empty picture) follows the answers: shown until the first one,
// with the loading picture or, for a list whose screen shows its own busy sign meanwhile, the
// empty one; then the empty picture after an empty first page, hidden once records came.
class PagedList {
public:
    enum class FailedRefresh { EmptiesRows, KeepsRows };

    // The placeholder inside the list.
    enum class Placeholder { Loading, Empty, Hidden };

    explicit PagedList(FailedRefresh failedRefresh = FailedRefresh::EmptiesRows,
                       Placeholder placeholder = Placeholder::Loading)
        : failedRefresh_(failedRefresh), placeholder_(placeholder) {}

    // Who started a request: the pull-down header, the load-more footer, or the screen itself
    // without any animation (a countdown end, a notice).
    enum class Source { Header, Footer, Silent };

    struct Ticket {
        int page = 1;
        std::uint64_t generation = 0;
        Source source = Source::Header;
    };

    // What the screen does with an answer.
    enum class Outcome {
        Outdated,        // a newer refresh overtook it: change nothing
        Replace,         // page 1 with records: they replace the list
        Append,          // a later page with records: they are appended
        EmptyFirstPage,  // page 1 empty or failed: the list empties, the empty view shows
        EmptyLaterPage,  // a later page empty or failed: the list stays as it was
        KeptRows,        // page 1 failed in a list that keeps its rows: the list stays as it was
    };

    // Names of the placeholder pictures.
    static constexpr const char* loadingImage = "jiazaizhong";
    static constexpr const char* emptyImage = "zanwujilu";

    // The placeholder picture of a list: a square of side 130 * W / 375, centred horizontally,
    // its centre 100 points above the list's vertical middle. Shows the loading picture.
    static std::shared_ptr<kit::ImageView> makePlaceholder(const kit::View& list);

    // Puts a placeholder into `list` that follows placeholder() from then on.
    void attachPlaceholder(const std::shared_ptr<kit::View>& list);
    // Shows placeholder() in `view` from now on (several paged lists shown in turn by one view
    // share its placeholder); null: in no view.
    void showPlaceholderIn(std::shared_ptr<kit::ImageView> view);
    const std::shared_ptr<kit::ImageView>& placeholderView() const { return placeholderView_; }
    // Records were given to the list without a request: the placeholder hides.
    void recordsGiven() { setPlaceholder(Placeholder::Hidden); }

    // Called when the last request started by that control has been answered (or refused).
    std::function<void()> endHeaderRefreshing;
    std::function<void()> endFooterRefreshing;

    // Gives `list` a pull-down header and a load-more footer that call pullDown and pullUp, and
    // ends each of them through endHeaderRefreshing / endFooterRefreshing.
    void attachRefreshControls(const std::shared_ptr<kit::ScrollView>& list, std::function<void()> pullDown,
                               std::function<void()> pullUp);
    // Ends the header and footer that `list` already has (several paged lists shown in turn by
    // one view share its controls).
    void endRefreshingOf(const std::shared_ptr<kit::ScrollView>& list);

    // Page 1 of a new generation; answers of older tickets become outdated.
    Ticket refresh(Source source = Source::Header);

    // The page after the shown one. Refused (no ticket) while a refresh or another later page is
    // in flight: the footer that asked is ended unless a request of its own is still running.
    std::optional<Ticket> nextPage();

    // Records the answer of a ticket; hasRecords is false for an empty page.
    Outcome finish(const Ticket& ticket, bool hasRecords);
    // Records a failed request: an empty page, or KeptRows for page 1 of a list that keeps its
    // rows.
    Outcome fail(const Ticket& ticket);

    // Applies an outcome to the shown records as described for Outcome: replaced, appended or
    // emptied; an outdated answer, an empty later page or kept rows leave them as they are.
    static void merge(Outcome outcome, kit::Json& shown, const kit::Json& records);

    // The page whose records are shown last (1 before anything is loaded).
    int page() const { return page_; }
    bool isLoading() const { return pendingHeader_ + pendingFooter_ + pendingSilent_ > 0; }
    Placeholder placeholder() const { return placeholder_; }

private:
    int& pendingOf(Source source);
    void setPlaceholder(Placeholder placeholder);
    void endControlIfIdle(Source source);

    const FailedRefresh failedRefresh_;
    int page_ = 1;
    std::uint64_t generation_ = 0;
    bool refreshPending_ = false;   // page 1 of the current generation is in flight
    bool nextPagePending_ = false;  // a later page of the current generation is in flight
    int pendingHeader_ = 0;
    int pendingFooter_ = 0;
    int pendingSilent_ = 0;
    Placeholder placeholder_;
    std::shared_ptr<kit::ImageView> placeholderView_;
};
