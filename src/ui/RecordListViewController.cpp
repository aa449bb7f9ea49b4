/*
 * Builds a paged table of records under the screen header and keeps it in step with page answers.
 * buildContent lays out the table, the empty picture and the busy indicator, then either shows the
 * initial records or starts a pull-down refresh. The refresh header and load-more footer get a
 * ticket from paged_ and hand it to the subclass's requestPage, whose answer returns through
 * sendPageRequest to pageArrived. pageArrived lets paged_ choose the outcome, merges the page into
 * records_ and reloads; the data source methods read records_ alone.
 */
#include "ui/RecordListViewController.h"

#include "ui/CommodityRecord.h"

#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

RecordListViewController::RecordListViewController(std::string title, Style style)
    : HeaderedViewController({.title = title, .background = style.background}),
      titleStr(std::move(title)),
      style_(style),
      paged_(style.failedRefresh) {}

void RecordListViewController::setInitialRecords(kit::Json records) {
    // Anything but an array becomes an empty array, so records_.size() counts rows and
    // buildContent falls back to a refresh.
    records_ = records.is_array() ? std::move(records) : kit::Json::array();
}

void RecordListViewController::buildContent() {
    const kit::Rect screen = kit::Screen::main().bounds();
    // The table, its header and its footer reach the screen only through this weak pointer.
    const auto weak = weakAs<RecordListViewController>();

    myTableView_ =
        kit::TableView::create({0, ScreenHeader::height, screen.width, screen.height - ScreenHeader::height});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setAlwaysBounceVertical(true);  // a short or empty list can be pulled too
    myTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(weak));
    myTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(weak));
    myTableView_->setRefreshHeader(
        kit::RefreshHeader::create(kit::weakAction(weak, &RecordListViewController::headerRereshing)));
    if (style_.pagesUp)
        myTableView_->setLoadMoreFooter(
            kit::LoadMoreFooter::create(kit::weakAction(weak, &RecordListViewController::footerRereshing)));
    paged_.endRefreshingOf(myTableView_);
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    nullImageView_->setImageNamed(PagedList::emptyImage);
    nullImageView_->setHidden(true);
    myTableView_->addSubview(nullImageView_);
    view()->addSubview(myTableView_);
    loading_.addTo(*view());

    // With initial rows the list shows at once and nothing is asked for; otherwise it stays hidden
    // behind the indicator until the refresh's first answer reaches pageArrived.
    if (!records_.empty()) {
        loading_.answerArrived();  // the rows it opens with stand for the first answer
        myTableView_->reloadData();
        return;
    }
    myTableView_->setHidden(true);
    myTableView_->refreshHeader()->beginRefreshing();
}

void RecordListViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void RecordListViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    HeaderedViewController::leftItemClick();
}

// The indicator learns a request is out before the refresh ticket from paged_ is sent.
void RecordListViewController::headerRereshing() {
    loading_.requestSent();
    requestPage(paged_.refresh());
}

void RecordListViewController::footerRereshing() {
    // When paged_ gives no ticket, no request goes out.
    if (auto ticket = paged_.nextPage()) requestPage(*ticket);
}

std::optional<kit::Json> RecordListViewController::recordsIn(const kit::Json* answer) {
    if (!answer) return std::nullopt;
    return CommodityRecord::recordsOf(*answer);
}

void RecordListViewController::sendPageRequest(const Endpoint& endpoint, RequestValues values,
                                               const PagedList::Ticket& ticket) {
    // The completion reaches the screen only through a weak pointer, and carries the ticket so
    // paged_ can tell which page the answer belongs to.
    SignedRequest::send(endpoint, {.values = std::move(values)},
                        kit::weakAction(weakAs<RecordListViewController>(),
                                        [ticket](RecordListViewController& screen, const Answer& answer) {
                                            screen.pageArrived(ticket, answer.json());
                                        }));
}

void RecordListViewController::pageArrived(const PagedList::Ticket& ticket, const kit::Json* answer) {
    loading_.answerArrived();
    myTableView_->setHidden(false);
    const auto records = recordsIn(answer);
    // No records, from a failed request or an answer recordsIn rejects, is a failure for paged_; a
    // page is otherwise finished with whether it held any record.
    const auto outcome = records ? paged_.finish(ticket, !records->empty()) : paged_.fail(ticket);
    // On failure an empty array is merged, so what becomes of the rows rests on the outcome paged_
    // chose.
    PagedList::merge(outcome, records_, records ? *records : kit::Json::array());
    recordsMerged(outcome);
    myTableView_->reloadData();
}

int RecordListViewController::numberOfRows(kit::TableView&, int) {
    const int count = static_cast<int>(records_.size());
    // Set on every reload, so the empty picture shows exactly while no row does.
    nullImageView_->setHidden(count != 0);
    return count;
}

std::shared_ptr<kit::TableViewCell> RecordListViewController::cellForRow(kit::TableView& table,
                                                                         kit::IndexPath indexPath) {
    return cellForRecord(table, records_.at(static_cast<size_t>(indexPath.row)));
}

double RecordListViewController::heightForRow(kit::TableView&, kit::IndexPath) { return style_.rowHeight; }
