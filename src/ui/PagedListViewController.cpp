/*
 * Runs a screen of one or more record lists, shown one at a time in a single table or grid, each
 * list with its own PagedList. buildContent makes the lists, the optional tab control and the list
 * view, then either opens with records given beforehand or begins a pull-down refresh. Pulls and
 * tab switches become tickets for the shown list. requestPage sends the subclass's request, and
 * pageArrived merges the answer into the list that asked, even if another tab is shown by then.
 * The tabs are locked while a request is out and unlocked a pause after an answer.
 */
#include "ui/PagedListViewController.h"

#include "ui/CommodityRecord.h"
#include "ui/ScreenHeader.h"

#include "kit/foundation/RunLoop.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <utility>

PagedListViewController::PagedListViewController(Settings settings)
    : HeaderedViewController({.title = settings.title, .background = settings.background, .tabRoot = settings.tabRoot}),
      titleStr(settings.title),
      settings_(std::move(settings)) {
    // Only a tab root keeps the bottom bar when pushed.
    setHidesBottomBarWhenPushed(!settings_.tabRoot);
}

ShownRecords& PagedListViewController::Paged::shown() const {
    // Rows serve the table shape and items the grid shape; rows win when both are set.
    if (list.rows) return *list.rows;
    return *list.items;
}

void PagedListViewController::buildContent() {
    // A screen whose busy indicator stands for the first load has no loading picture.
    const auto placeholder =
        settings_.busyUntilFirstAnswer ? PagedList::Placeholder::Empty : PagedList::Placeholder::Loading;
    // Every list shares the screen's failure rule and starting placeholder.
    for (List& list : makeLists()) lists_.push_back({std::move(list), PagedList(settings_.failedRefresh, placeholder)});
    addBlock();
    // Lists start below the header and the optional block, and tabs push them down by their own
    // height.
    double top = ScreenHeader::height + settings_.blockHeight;
    if (!settings_.tabs.empty()) {
        mySegmentedControl_ = HYSegmentedControl::create(
            top, settings_.tabs, std::weak_ptr<HYSegmentedControlDelegate>(weakAs<PagedListViewController>()));
        view()->addSubview(mySegmentedControl_);
        top += HYSegmentedControl::height;
    }
    buildList(top);
    addOverList();
    if (settings_.busyUntilFirstAnswer) loading_.addTo(*view());

    if (!initialRecords_.empty()) {
        // The given records move into the first list, leaving initialRecords_ an empty array.
        lists_.front().shown().records() = std::exchange(initialRecords_, kit::Json::array());
        lists_.front().paged.recordsGiven();
        loading_.answerArrived();  // the rows it opens with stand for the first answer
        reloadShownList();
        return;
    }
    // Hidden so only the busy indicator shows until the first answer; pageArrived shows the list
    // again.
    if (settings_.busyUntilFirstAnswer) listView_->setHidden(true);
    listView_->refreshHeader()->beginRefreshing();
}

void PagedListViewController::buildList(double top) {
    const kit::Rect screen = kit::Screen::main().bounds();
    // With no listFrame the list fills the screen below top: with top 108 on a 375×667 screen the
    // frame is (0, 108, 375, 559).
    const kit::Rect frame = settings_.listFrame.value_or(kit::Rect{0, top, screen.width, screen.height - top});
    if (settings_.shape == Shape::grid) {
        grid_ = kit::CollectionView::create(frame, settings_.layout);
        listView_ = grid_;
    } else {
        table_ = kit::TableView::create(frame);
        table_->setBackgroundColor(kit::Color::clear());
        table_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
        listView_ = table_;
    }
    listView_->setAlwaysBounceVertical(true);  // a short or empty list can be pulled too
    const auto self = weakAs<PagedListViewController>();
    listView_->setRefreshHeader(
        kit::RefreshHeader::create(kit::weakAction(self, &PagedListViewController::headerRereshing)));
    if (settings_.pagesUp)
        listView_->setLoadMoreFooter(
            kit::LoadMoreFooter::create(kit::weakAction(self, &PagedListViewController::footerRereshing)));
    // The lists shown in turn share the controls and the placeholder.
    for (Paged& shown : lists_) shown.paged.endRefreshingOf(listView_);
    // Only the first list makes the picture; the other lists receive it through showList.
    lists_.front().paged.attachPlaceholder(listView_);
    placeholder_ = lists_.front().paged.placeholderView();
    kit::Rect lowered = placeholder_->frame();
    // placeholderDrop lowers the shared picture from its default spot.
    lowered.y += settings_.placeholderDrop;
    placeholder_->setFrame(lowered);
    showList(0);
    view()->addSubview(listView_);
}

void PagedListViewController::showList(int index) {
    // The list shown before lets go of the view first, so only one list drives the shared picture.
    lists_[static_cast<size_t>(selectIndex_)].paged.showPlaceholderIn(nullptr);
    selectIndex_ = index;
    Paged& shown = lists_[static_cast<size_t>(index)];
    shown.paged.showPlaceholderIn(placeholder_);
    if (table_) {
        shown.list.rows->attach(*table_);
        table_->setRowHeight(shown.list.rowHeight);
    } else {
        shown.list.items->attach(*grid_);
    }
}

void PagedListViewController::reloadShownList() {
    if (table_)
        table_->reloadData();
    else
        grid_->reloadData();
}

void PagedListViewController::segmentedControlSelectAtIndex(int index) {
    // Indices outside the lists are ignored.
    if (index < 0 || index >= static_cast<int>(lists_.size())) return;
    showList(index);
    reloadShownList();
    // A list with no records loads on its first visit; one with records keeps them until pulled.
    if (list(index).empty()) listView_->refreshHeader()->beginRefreshing();
}

void PagedListViewController::headerRereshing() {
    requestPage(selectIndex_, lists_[static_cast<size_t>(selectIndex_)].paged.refresh());
}

void PagedListViewController::footerRereshing() {
    if (auto ticket = lists_[static_cast<size_t>(selectIndex_)].paged.nextPage()) requestPage(selectIndex_, *ticket);
}

void PagedListViewController::refreshSilently() {
    requestPage(selectIndex_, lists_[static_cast<size_t>(selectIndex_)].paged.refresh(PagedList::Source::Silent));
}

void PagedListViewController::requestPage(int tab, const PagedList::Ticket& ticket) {
    requestSent(tab);
    if (settings_.busyUntilFirstAnswer) loading_.requestSent();
    // Tabs stay locked until requestState runs after an answer.
    if (mySegmentedControl_) mySegmentedControl_->setUserInteractionEnabled(false);
    auto request = pageRequest(tab, ticket.page);
    if (!request) {
        // With no request to send, the page is handled as an answer without a body, which
        // recordsIn reads as a failure unless overridden.
        pageArrived(tab, ticket, nullptr);
        return;
    }
    SignedRequest::send(*request->endpoint, {.values = std::move(request->values)},
                        kit::weakAction(weakAs<PagedListViewController>(),
                                        [tab, ticket](PagedListViewController& screen, const Answer& answer) {
                                            // tab and ticket are captured, so the answer lands in
                                            // the list that asked even after a tab switch or a
                                            // newer refresh.
                                            screen.pageArrived(tab, ticket, answer.json());
                                        }));
}

std::optional<kit::Json> PagedListViewController::recordsIn(int, const kit::Json* answer) {
    if (!answer) return std::nullopt;
    return CommodityRecord::recordsOf(*answer);
}

bool PagedListViewController::pageArrived(int tab, const PagedList::Ticket& ticket, const kit::Json* answer) {
    if (settings_.busyUntilFirstAnswer) {
        loading_.answerArrived();
        listView_->setHidden(false);
    }
    // The tabs unlock stripPause after an answer, even an outdated one.
    requestStateTimer_ = kit::RunLoop::main().after(
        stripPause, kit::weakAction(weakAs<PagedListViewController>(), &PagedListViewController::requestState));
    Paged& asked = lists_[static_cast<size_t>(tab)];
    const auto records = recordsIn(tab, answer);
    // No readable records counts as a failure; an empty array counts as an empty page.
    const auto outcome = records ? asked.paged.finish(ticket, !records->empty()) : asked.paged.fail(ticket);
    if (outcome == PagedList::Outcome::Outdated) return false;
    // shownOf picks what the list keeps. A failure merges an empty array, but fail never yields
    // Replace or Append, so it is not copied in.
    PagedList::merge(outcome, asked.shown().records(), records ? shownOf(tab, *records) : kit::Json::array());
    pageMerged(tab, outcome, answer);
    // Only the shown list reloads; another tab's list is drawn when it is selected.
    if (tab == selectIndex_) reloadShownList();
    return true;
}

void PagedListViewController::requestState() {
    if (mySegmentedControl_) mySegmentedControl_->setUserInteractionEnabled(true);
    answerSettled();
}

void PagedListViewController::setInitialRecords(kit::Json records) {
    // Anything but an array is replaced by an empty one, so list() before loading returns an
    // array.
    initialRecords_ = records.is_array() ? std::move(records) : kit::Json::array();
}

const kit::Json& PagedListViewController::list(int tab) const {
    // Until the view loads the lists are not made: the screen holds what it will open with.
    if (lists_.empty()) return initialRecords_;
    return lists_.at(static_cast<size_t>(tab)).shown().records();
}

int PagedListViewController::page(int tab) const {
    // Before the lists exist, every tab reads as page 1.
    return lists_.empty() ? 1 : lists_.at(static_cast<size_t>(tab)).paged.page();
}

PagedList& PagedListViewController::pages(int tab) { return lists_.at(static_cast<size_t>(tab)).paged; }

const kit::Json* PagedListViewController::recordAt(int row) const {
    const kit::Json& shown = records();
    // Out-of-range rows return null rather than throwing.
    return row >= 0 && row < static_cast<int>(shown.size()) ? &shown[static_cast<size_t>(row)] : nullptr;
}
