#include "shop/IndentViewController.h"

#include "catalogue/DetailsViewController.h"
#include "net/SignedRequest.h"
#include "net/TYSignUtil.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "shop/IndentListCell.h"
#include "shop/ShopNotifications.h"
#include "ui/CommodityRecord.h"
#include "ui/ReducedModeBanner.h"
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

namespace {
constexpr double kListTop = ScreenHeader::height + HYSegmentedControl::height;
}  // namespace

std::shared_ptr<IndentViewController> IndentViewController::create(std::string titleStr) {
    auto screen = std::make_shared<IndentViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

void IndentViewController::viewDidLoad() {
    initNav();
    initUI();
    popup_ = LuckyNumberPopup::create(view());
    popup_->onBusyChanged = kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::busyChanged);
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        ShopNotifications::refreshSelfIndentPublish,
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::refreshSelfIndentPublish));
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
    myTableView_->refreshHeader()->beginRefreshing();
}

void IndentViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void IndentViewController::initNav() {
    view()->setBackgroundColor(Palette::screenBackground());
    auto header = ScreenHeader::create(titleStr);
    header->backButton()->onTap = kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::leftItemClick);
    header->addCartButton(weakAs<IndentViewController>());
    view()->addSubview(header);
    std::vector<std::string> titles;
    for (const Tab& tab : tabs_) titles.emplace_back(tab.title);
    mySegmentedControl_ = HYSegmentedControl::create(
        ScreenHeader::height, titles, std::weak_ptr<HYSegmentedControlDelegate>(weakAs<IndentViewController>()));
    view()->addSubview(mySegmentedControl_);
}

void IndentViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    myTableView_ = kit::TableView::create({0, kListTop, screen.width, screen.height - kListTop});
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setAlwaysBounceVertical(true);  // a short or empty list can be pulled too
    myTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(weakAs<IndentViewController>()));
    myTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(weakAs<IndentViewController>()));
    myTableView_->setRefreshHeader(kit::RefreshHeader::create(
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::headerRereshing)));
    myTableView_->setLoadMoreFooter(kit::LoadMoreFooter::create(
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::footerRereshing)));
    for (Tab& tab : tabs_) tab.paged.endRefreshingOf(myTableView_);
    myTableView_->setHidden(true);
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    nullImageView_->setImageNamed(PagedList::emptyImage);
    nullImageView_->setHidden(true);
    myTableView_->addSubview(nullImageView_);
    view()->addSubview(myTableView_);
}

void IndentViewController::segmentedControlSelectAtIndex(int index) {
    if (index < 0 || index >= tabCount) return;
    clickIndex_ = index;
    if (shownTab().list.empty())
        myTableView_->refreshHeader()->beginRefreshing();
    else
        myTableView_->reloadData();
}

void IndentViewController::headerRereshing() { requestIndentList(clickIndex_, shownTab().paged.refresh()); }

void IndentViewController::footerRereshing() {
    if (auto ticket = shownTab().paged.nextPage()) requestIndentList(clickIndex_, *ticket);
}

void IndentViewController::requestIndentList(int tab, const PagedList::Ticket& ticket) {
    if (!isShowIndicator_) myIndicatorView_->startAnimating();
    mySegmentedControl_->setUserInteractionEnabled(false);
    SignedRequest::send(
        endpoints::USER_PARTICIPANTS,
        {.values = {{"PIN", std::to_string(ticket.page)},
                    {"u_id", SignedInUser::useridText()},
                    {"type", tabs_[static_cast<size_t>(tab)].type}}},
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::indentListArrived, tab, ticket));
}

void IndentViewController::indentListArrived(int tab, const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    if (!isShowIndicator_) {
        myIndicatorView_->stopAnimating();
        isShowIndicator_ = true;
    }
    myTableView_->setHidden(false);
    requestStateTimer_ = kit::RunLoop::main().after(
        stripPause, kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::requestState));
    // Each answer belongs to the tab and page that asked for it, whichever tab shows now.
    Tab& asked = tabs_[static_cast<size_t>(tab)];
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const auto outcome = answer ? asked.paged.finish(ticket, !records.empty()) : asked.paged.fail(ticket);
    PagedList::merge(outcome, asked.list, records);
    if (tab == clickIndex_) myTableView_->reloadData();
}

void IndentViewController::requestState() { mySegmentedControl_->setUserInteractionEnabled(true); }

void IndentViewController::busyChanged(bool busy) {
    if (busy)
        myIndicatorView_->startAnimating();
    else
        myIndicatorView_->stopAnimating();
}

const kit::Json* IndentViewController::recordAt(int row) const {
    const kit::Json& list = tabs_[static_cast<size_t>(clickIndex_)].list;
    return row >= 0 && row < static_cast<int>(list.size()) ? &list[static_cast<size_t>(row)] : nullptr;
}

void IndentViewController::addShopCartClick(int row) {
    const kit::Json* record = recordAt(row);
    if (!record) return;
    kit::log("购买记录    第{}行", row);
    Cart::shared().add(*record);
    view()->addSubview(YJAlertView::create());
}

void IndentViewController::luckyNumButtonClick(int row) {
    const kit::Json* record = recordAt(row);
    if (!record) return;
    // The winning number is marked only once the countdown to the draw is over.
    const bool drawn = TYSignUtil::secondsUntilTime(CommodityRecord::announceTime(*record)) < 1;
    popup_->open({kit::displayText(*record, "title"), kit::displayText(*record, "self_num"), SignedInUser::useridText(),
                  kit::displayText(*record, "pn_id"), drawn ? kit::displayText(*record, "announce_no") : ""});
}

void IndentViewController::refreshSelfIndentPublish() { myTableView_->reloadData(); }

void IndentViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    if (auto stack = navigationController()) stack->popToRootViewController(true);
}

int IndentViewController::numberOfRows(kit::TableView&, int) {
    const int count = static_cast<int>(shownTab().list.size());
    nullImageView_->setHidden(count != 0);
    return count;
}

std::shared_ptr<kit::TableViewCell> IndentViewController::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell<IndentListCell>(IndentListCell::identifier);
    if (!cell) cell = IndentListCell::create();
    const kit::Json* record = recordAt(indexPath.row);
    if (!record) return cell;
    cell->setIndentListCellData(*record, true);
    // A reused cell's buttons are bound again to the row it shows now.
    cell->luckyNumButton()->onTap =
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::luckyNumButtonClick, indexPath.row);
    cell->buyButton()->onTap =
        kit::weakAction(weakAs<IndentViewController>(), &IndentViewController::addShopCartClick, indexPath.row);
    return cell;
}

double IndentViewController::heightForRow(kit::TableView&, kit::IndexPath) { return IndentListCell::height; }

void IndentViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    const kit::Json* record = recordAt(indexPath.row);
    if (!record) return;
    if (auto stack = navigationController()) stack->pushViewController(DetailsViewController::create(*record), true);
}
