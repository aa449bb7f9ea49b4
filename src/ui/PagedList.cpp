/*
 * Implements the paging rules. refresh and nextPage hand out tickets stamped with page, generation
 * and source. finish or fail turns a ticket's answer into an Outcome, which merge applies to the
 * shown records. Per-source pending counts decide when a control's end callback runs, while
 * refreshPending_ and nextPagePending_ gate further pulls. The placeholder state is kept even with
 * no view attached and is pushed to whichever view showPlaceholderIn last received.
 */
#include "ui/PagedList.h"

#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "ui/Style.h"

#include <utility>

std::shared_ptr<kit::ImageView> PagedList::makePlaceholder(const kit::View& list) {
    // On a 375-wide screen the side is 130, so in a 375×600 list the picture sits at ((375 − 130)
    // / 2, 300 − 100 − 65) = (122.5, 135).
    const double side = scaled(130);
    const kit::Rect bounds = list.frame();
    auto view = kit::ImageView::create({(bounds.width - side) / 2, bounds.height / 2 - 100 - side / 2, side, side},
                                       loadingImage);
    view->setIdentifier("placeholder");
    return view;
}

void PagedList::attachPlaceholder(const std::shared_ptr<kit::View>& list) {
    auto view = makePlaceholder(*list);
    list->addSubview(view);
    showPlaceholderIn(std::move(view));
}

void PagedList::showPlaceholderIn(std::shared_ptr<kit::ImageView> view) {
    placeholderView_ = std::move(view);
    // Reapplies the current state, so a view taken over mid-load shows the right picture at once.
    setPlaceholder(placeholder_);
}

void PagedList::attachRefreshControls(const std::shared_ptr<kit::ScrollView>& list, std::function<void()> pullDown,
                                      std::function<void()> pullUp) {
    list->setRefreshHeader(kit::RefreshHeader::create(std::move(pullDown)));
    list->setLoadMoreFooter(kit::LoadMoreFooter::create(std::move(pullUp)));
    endRefreshingOf(list);
}

void PagedList::endRefreshingOf(const std::shared_ptr<kit::ScrollView>& list) {
    // The list is held weakly: the screen that owns this bookkeeping owns the list too.
    endHeaderRefreshing = kit::weakAction(list, [](kit::ScrollView& shown) { shown.refreshHeader()->endRefreshing(); });
    endFooterRefreshing =
        kit::weakAction(list, [](kit::ScrollView& shown) { shown.loadMoreFooter()->endRefreshing(); });
}

void PagedList::merge(Outcome outcome, kit::Json& shown, const kit::Json& records) {
    switch (outcome) {
        case Outcome::Replace:
            shown = records;
            break;
        case Outcome::Append:
            shown.insert(shown.end(), records.begin(), records.end());
            break;
        case Outcome::EmptyFirstPage:
            shown = kit::Json::array();
            break;
        case Outcome::EmptyLaterPage:
        case Outcome::KeptRows:
        case Outcome::Outdated:
            break;
    }
}

void PagedList::setPlaceholder(Placeholder placeholder) {
    placeholder_ = placeholder;
    if (!placeholderView_) return;
    placeholderView_->setHidden(placeholder == Placeholder::Hidden);
    placeholderView_->setImageNamed(placeholder == Placeholder::Loading ? loadingImage : emptyImage);
}

PagedList::Ticket PagedList::refresh(Source source) {
    // A new generation outdates every earlier ticket, including a later page still in flight,
    // which is why nextPagePending_ is cleared too.
    ++generation_;
    refreshPending_ = true;
    nextPagePending_ = false;
    // Counted per source, so each control ends only when its own requests are done.
    ++pendingOf(source);
    return Ticket{1, generation_, source};
}

std::optional<PagedList::Ticket> PagedList::nextPage() {
    if (refreshPending_ || nextPagePending_) {
        // Stops the footer's spinner on a refused pull, unless footer requests are still counted.
        endControlIfIdle(Source::Footer);
        return std::nullopt;
    }
    nextPagePending_ = true;
    ++pendingFooter_;
    // Asks for the page after the last one that brought records. With page_ at 2, an empty page 3
    // leaves page_ at 2, so the next pull asks for 3 again.
    return Ticket{page_ + 1, generation_, Source::Footer};
}

PagedList::Outcome PagedList::finish(const Ticket& ticket, bool hasRecords) {
    int& pending = pendingOf(ticket.source);
    // The count drops for every answer, outdated or not, so the controls still end.
    if (pending > 0) --pending;
    Outcome outcome = Outcome::Outdated;
    if (ticket.generation == generation_) {
        // Page 1 of the current generation resets page_. A later page counts only while
        // nextPagePending_ is set; otherwise the outcome stays Outdated.
        if (ticket.page <= 1) {
            refreshPending_ = false;
            page_ = 1;
            outcome = hasRecords ? Outcome::Replace : Outcome::EmptyFirstPage;
            setPlaceholder(hasRecords ? Placeholder::Hidden : Placeholder::Empty);
        } else if (nextPagePending_) {
            nextPagePending_ = false;
            if (hasRecords) {
                page_ = ticket.page;
                setPlaceholder(Placeholder::Hidden);
                outcome = Outcome::Append;
            } else {
                outcome = Outcome::EmptyLaterPage;
            }
        }
    }
    endControlIfIdle(ticket.source);
    return outcome;
}

PagedList::Outcome PagedList::fail(const Ticket& ticket) {
    // Rows are kept only for the current generation's page 1 while its refresh is still pending;
    // any other failure goes through finish as an empty page.
    const bool keepsRows = failedRefresh_ == FailedRefresh::KeepsRows && ticket.page <= 1 &&
                           ticket.generation == generation_ && refreshPending_;
    if (!keepsRows) return finish(ticket, false);
    int& pending = pendingOf(ticket.source);
    if (pending > 0) --pending;
    refreshPending_ = false;
    // Nothing was shown before: the list is empty, and says so.
    if (placeholder_ == Placeholder::Loading) setPlaceholder(Placeholder::Empty);
    endControlIfIdle(ticket.source);
    return Outcome::KeptRows;
}

int& PagedList::pendingOf(Source source) {
    switch (source) {
        case Source::Header:
            return pendingHeader_;
        case Source::Footer:
            return pendingFooter_;
        case Source::Silent:
            break;
    }
    return pendingSilent_;
}

void PagedList::endControlIfIdle(Source source) {
    // A Silent request has no control, so it ends nothing.
    if (source == Source::Header && pendingHeader_ == 0 && endHeaderRefreshing) endHeaderRefreshing();
    if (source == Source::Footer && pendingFooter_ == 0 && endFooterRefreshing) endFooterRefreshing();
}
