#include "catalogue/PastPublishViewController.h"

#include "catalogue/PastPublishCell.h"
#include "catalogue/WinnerPage.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

namespace {
constexpr double kRowHeight = 150;
}  // namespace

PastPublishViewController::PastPublishViewController()
    : HeaderedViewController({.title = "往期揭晓", .background = Palette::periodBackground()}) {}

std::shared_ptr<PastPublishViewController> PastPublishViewController::create(PeriodScreen periodScreen) {
    auto page = std::make_shared<PastPublishViewController>();
    page->periodScreen_ = std::move(periodScreen);
    return page;
}

void PastPublishViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void PastPublishViewController::buildContent() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const auto weak = weakAs<PastPublishViewController>();
    myTableView_ = kit::TableView::create({0, 64, screen.width, screen.height - 64});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setRowHeight(kRowHeight);
    periods_ = RecordTableSource::of<PastPublishCell>(kit::weakAction(weak, &PastPublishViewController::showPeriod));
    periods_->onSelect = kit::weakAction(weak, [](PastPublishViewController& page, const kit::Json& period, int) {
        if (page.periodScreen_) page.push(page.periodScreen_(period));
    });
    periods_->attach(*myTableView_);

    // Shown exactly while the list is empty; unlike the shared placeholder it stays hidden when a
    // failed refresh leaves rows on screen.
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    myTableView_->addSubview(nullImageView_);
    periods_->setEmptyView(nullImageView_);

    paged_.attachRefreshControls(myTableView_, kit::weakAction(weak, &PastPublishViewController::headerRereshing),
                                 kit::weakAction(weak, &PastPublishViewController::footerRereshing));
    view()->addSubview(myTableView_);
    myTableView_->refreshHeader()->beginRefreshing();
}

void PastPublishViewController::headerRereshing() { requestPastPublishList(paged_.refresh()); }

void PastPublishViewController::footerRereshing() {
    if (auto ticket = paged_.nextPage()) requestPastPublishList(*ticket);
}

void PastPublishViewController::requestPastPublishList(const PagedList::Ticket& ticket) {
    SignedRequest::send(
        endpoints::PRODUCT_HISTORY, {.values = {{"PIN", std::to_string(ticket.page)}, {"p_id", publishPid_}}},
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::listArrived, ticket));
}

void PastPublishViewController::listArrived(const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const auto outcome = answer ? paged_.finish(ticket, !records.empty()) : paged_.fail(ticket);
    if (outcome == PagedList::Outcome::Outdated) return;
    PagedList::merge(outcome, periods_->records(), records);
    nullImageView_->setImageNamed(PagedList::emptyImage);
    myTableView_->reloadData();
}

void PastPublishViewController::showPeriod(PastPublishCell& cell, const kit::Json& period, int row) {
    cell.setPastPublishCellData(period);
    // A reused cell's button is bound again to the row it shows now.
    cell.userNameButton()->onTap =
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::userNameButtonClick, row);
}

void PastPublishViewController::userNameButtonClick(int row) {
    const kit::Json& periods = periods_->records();
    if (row >= 0 && row < static_cast<int>(periods.size())) push(winnerPageOf(periods.at(static_cast<size_t>(row))));
}

void PastPublishViewController::push(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto stack = navigationController()) stack->pushViewController(screen, true);
}
