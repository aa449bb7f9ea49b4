#include "ui/PurchaseTabsViewController.h"

#include "ui/CommodityRecord.h"
#include "ui/IndentListCell.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/YJAlertView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

PurchaseTabsViewController::PurchaseTabsViewController(std::string title, Settings settings)
    : HeaderedViewController({.title = title, .background = Palette::screenBackground()}),
      titleStr(std::move(title)),
      settings_(settings) {}

void PurchaseTabsViewController::buildContent() {
    const auto self = weakAs<PurchaseTabsViewController>();
    header()->addCartButton(self);
    for (Tab& tab : makeTabs())
        tabs_.push_back({std::move(tab.title), std::move(tab.rows), tab.rowHeight, PagedList(settings_.failedRefresh)});
    addBlock();
    initUI();
    popup_ = LuckyNumberPopup::create(view());
    popup_->onBusyChanged = kit::weakAction(self, &PurchaseTabsViewController::busyChanged);
    loading_.addTo(*view());
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        settings_.refreshNotification, kit::weakAction(self, &PurchaseTabsViewController::refreshShownTab));
    myTableView_->refreshHeader()->beginRefreshing();
}

void PurchaseTabsViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) tabs->setTabBarHidden(true, true);
}

void PurchaseTabsViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const auto self = weakAs<PurchaseTabsViewController>();
    const double stripTop = ScreenHeader::height + settings_.blockHeight;
    std::vector<std::string> titles;
    for (const TabList& tab : tabs_) titles.push_back(tab.title);
    mySegmentedControl_ = HYSegmentedControl::create(stripTop, titles, std::weak_ptr<HYSegmentedControlDelegate>(self));
    view()->addSubview(mySegmentedControl_);

    const double listTop = stripTop + HYSegmentedControl::height;
    myTableView_ = kit::TableView::create({0, listTop, screen.width, screen.height - listTop});
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setAlwaysBounceVertical(true);  // a short or empty list can be pulled too
    myTableView_->setRefreshHeader(
        kit::RefreshHeader::create(kit::weakAction(self, &PurchaseTabsViewController::headerRereshing)));
    myTableView_->setLoadMoreFooter(
        kit::LoadMoreFooter::create(kit::weakAction(self, &PurchaseTabsViewController::footerRereshing)));
    myTableView_->setHidden(true);
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    kit::Rect placeholder = nullImageView_->frame();
    placeholder.y += settings_.placeholderDrop;
    nullImageView_->setFrame(placeholder);
    nullImageView_->setImageNamed(PagedList::emptyImage);
    nullImageView_->setHidden(true);
    myTableView_->addSubview(nullImageView_);
    for (TabList& tab : tabs_) {
        tab.paged.endRefreshingOf(myTableView_);
        tab.rows->setEmptyView(nullImageView_);
    }
    showTab(0);
    view()->addSubview(myTableView_);
}

void PurchaseTabsViewController::showTab(int index) {
    selectIndex_ = index;
    TabList& shown = tabs_[static_cast<size_t>(index)];
    shown.rows->attach(*myTableView_);
    myTableView_->setRowHeight(shown.rowHeight);
}

void PurchaseTabsViewController::segmentedControlSelectAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    showTab(index);
    myTableView_->reloadData();
    if (list(index).empty()) myTableView_->refreshHeader()->beginRefreshing();
}

void PurchaseTabsViewController::headerRereshing() {
    requestList(selectIndex_, tabs_[static_cast<size_t>(selectIndex_)].paged.refresh());
}

void PurchaseTabsViewController::footerRereshing() {
    if (auto ticket = tabs_[static_cast<size_t>(selectIndex_)].paged.nextPage()) requestList(selectIndex_, *ticket);
}

void PurchaseTabsViewController::sendListRequest(const Endpoint& endpoint, RequestValues values, int tab,
                                                 const PagedList::Ticket& ticket) {
    loading_.requestSent();
    mySegmentedControl_->setUserInteractionEnabled(false);
    SignedRequest::send(
        endpoint, {.values = std::move(values)},
        kit::weakAction(weakAs<PurchaseTabsViewController>(), &PurchaseTabsViewController::listArrived, tab, ticket));
}

void PurchaseTabsViewController::listArrived(int tab, const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    loading_.answerArrived();
    myTableView_->setHidden(false);
    requestStateTimer_ = kit::RunLoop::main().after(
        stripPause, kit::weakAction(weakAs<PurchaseTabsViewController>(), &PurchaseTabsViewController::requestState));
    TabList& asked = tabs_[static_cast<size_t>(tab)];
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const auto outcome = answer ? asked.paged.finish(ticket, !records.empty()) : asked.paged.fail(ticket);
    PagedList::merge(outcome, asked.rows->records(), records);
    if (tab == selectIndex_) myTableView_->reloadData();
}

void PurchaseTabsViewController::requestState() { mySegmentedControl_->setUserInteractionEnabled(true); }

void PurchaseTabsViewController::busyChanged(bool busy) { loading_.view()->setAnimating(busy); }

void PurchaseTabsViewController::refreshShownTab() { myTableView_->reloadData(); }

const kit::Json* PurchaseTabsViewController::recordAt(int row) const {
    const kit::Json& shown = list(selectIndex_);
    return row >= 0 && row < static_cast<int>(shown.size()) ? &shown[static_cast<size_t>(row)] : nullptr;
}

void PurchaseTabsViewController::addShopCartClick(int row) {
    const kit::Json* record = recordAt(row);
    if (!record) return;
    kit::log("购买记录    第{}行", row);
    buyAgain(*record);
    view()->addSubview(YJAlertView::create());
}

void PurchaseTabsViewController::pushPage(std::shared_ptr<kit::ViewController> page) {
    if (auto stack = navigationController()) stack->pushViewController(std::move(page), true);
}

std::shared_ptr<RecordTableSource> PurchaseTabsViewController::purchaseRows(bool isSelf) {
    const auto self = weakAs<PurchaseTabsViewController>();
    auto rows =
        RecordTableSource::of<IndentListCell>([self, isSelf](IndentListCell& cell, const kit::Json& record, int row) {
            const auto screen = self.lock();
            cell.setIndentListCellData(record, isSelf, screen && screen->isReducedMode());
            // A reused cell's buttons are bound again to the row it shows now.
            cell.luckyNumButton()->onTap = kit::weakAction(self, &PurchaseTabsViewController::luckyNumButtonClick, row);
            cell.buyButton()->onTap = kit::weakAction(self, &PurchaseTabsViewController::addShopCartClick, row);
        });
    rows->onSelect = kit::weakAction(
        self, [](PurchaseTabsViewController& screen, const kit::Json& record, int) { screen.openPeriod(record); });
    return rows;
}
