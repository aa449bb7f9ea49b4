#include "catalogue/PastPublishViewController.h"

#include "catalogue/PastPublishCell.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "ui/CommodityRecord.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "usercenter/UserDetailsViewController.h"

namespace {
constexpr double kRowHeight = 150;
}  // namespace

std::shared_ptr<PastPublishViewController> PastPublishViewController::create(PeriodScreen periodScreen) {
    auto page = std::make_shared<PastPublishViewController>();
    page->periodScreen_ = std::move(periodScreen);
    return page;
}

void PastPublishViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void PastPublishViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::periodBackground());
    initNav();
    initUI();
}

void PastPublishViewController::initNav() {
    auto header = ScreenHeader::create("往期揭晓");
    header->backButton()->onTap =
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::leftItemClick);
    view()->addSubview(header);
}

void PastPublishViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    myTableView_ = kit::TableView::create({0, 64, screen.width, screen.height - 64});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setDataSource(weakAs<PastPublishViewController>());
    myTableView_->setDelegate(weakAs<PastPublishViewController>());

    // Shown exactly while the list is empty; unlike the shared placeholder it stays hidden when a
    // failed refresh leaves rows on screen.
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    myTableView_->addSubview(nullImageView_);

    paged_.attachRefreshControls(
        myTableView_, kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::headerRereshing),
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::footerRereshing));
    view()->addSubview(myTableView_);
    myTableView_->refreshHeader()->beginRefreshing();
}

void PastPublishViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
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
    switch (answer ? paged_.finish(ticket, !records.empty()) : paged_.fail(ticket)) {
        case PagedList::Outcome::Outdated:
            return;
        case PagedList::Outcome::Replace:
            pastPublishMArr_ = records;
            break;
        case PagedList::Outcome::Append:
            for (const auto& record : records) pastPublishMArr_.push_back(record);
            break;
        case PagedList::Outcome::EmptyFirstPage:
            pastPublishMArr_ = kit::Json::array();
            break;
        case PagedList::Outcome::EmptyLaterPage:
        case PagedList::Outcome::KeptRows:
            break;
    }
    nullImageView_->setImageNamed(PagedList::emptyImage);
    myTableView_->reloadData();
}

int PastPublishViewController::numberOfRows(kit::TableView&, int) {
    nullImageView_->setHidden(!pastPublishMArr_.empty());
    return static_cast<int>(pastPublishMArr_.size());
}

double PastPublishViewController::heightForRow(kit::TableView&, kit::IndexPath) { return kRowHeight; }

std::shared_ptr<kit::TableViewCell> PastPublishViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell<PastPublishCell>(PastPublishCell::identifier);
    if (!cell) cell = PastPublishCell::create();
    const int row = indexPath.row;
    cell->setPastPublishCellData(pastPublishMArr_.at(static_cast<size_t>(row)));
    // A reused cell's button is bound again to the row it shows now.
    cell->userNameButton()->onTap =
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::userNameButtonClick, row);
    return cell;
}

void PastPublishViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    if (periodScreen_) push(periodScreen_(pastPublishMArr_.at(static_cast<size_t>(indexPath.row))));
}

void PastPublishViewController::userNameButtonClick(int row) {
    if (row < 0 || row >= static_cast<int>(pastPublishMArr_.size())) return;
    const kit::Json& record = pastPublishMArr_.at(static_cast<size_t>(row));
    auto user = UserDetailsViewController::create();
    user->setUserInfoDict({{"img", kit::displayText(record, "announce_img")},
                           {"nickname", kit::displayText(record, "announce_name")},
                           {"u_id", kit::displayText(record, "announce_id")}});
    push(user);
}

void PastPublishViewController::push(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto stack = navigationController()) stack->pushViewController(screen, true);
}
