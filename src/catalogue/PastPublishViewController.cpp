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

std::shared_ptr<PastPublishViewController> PastPublishViewController::self() {
    return std::static_pointer_cast<PastPublishViewController>(shared_from_this());
}

void PastPublishViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void PastPublishViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::periodBackground());
    initNav();
    initUI();
}

void PastPublishViewController::initNav() {
    auto header = ScreenHeader::create("往期揭晓");
    header->backButton()->onTap = weakAction(self(), &PastPublishViewController::leftItemClick);
    view()->addSubview(header);
}

void PastPublishViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    myTableView_ = kit::TableView::create({0, 64, screen.width, screen.height - 64});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self()));
    myTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self()));

    // Shown exactly while the list is empty; unlike the shared placeholder it stays hidden when a
    // failed refresh leaves rows on screen.
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    myTableView_->addSubview(nullImageView_);

    paged_.attachRefreshControls(myTableView_, weakAction(self(), &PastPublishViewController::headerRereshing),
                                 weakAction(self(), &PastPublishViewController::footerRereshing));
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
    const std::string pin = std::to_string(ticket.page);
    std::weak_ptr<PastPublishViewController> weakPage = self();
    SignedRequest::get(
        "PRODUCT_HISTORY", {{"PIN", pin}, {"p_id", publishPid_}}, {pin, publishPid_},
        [weakPage, ticket](const kit::Json& answer) {
            if (auto page = weakPage.lock()) page->listArrived(ticket, &answer);
        },
        [weakPage, ticket](const kit::JsonError&) {
            if (auto page = weakPage.lock()) page->listArrived(ticket, nullptr);
        });
}

void PastPublishViewController::listArrived(const PagedList::Ticket& ticket, const kit::Json* answer) {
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
    cell->userNameButton()->onTap = [weakPage = std::weak_ptr<PastPublishViewController>(self()), row](kit::Button&) {
        if (auto page = weakPage.lock()) page->userNameButtonClick(row);
    };
    return cell;
}

void PastPublishViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    if (periodScreen_) push(periodScreen_(pastPublishMArr_.at(static_cast<size_t>(indexPath.row))));
}

void PastPublishViewController::userNameButtonClick(int row) {
    if (row < 0 || row >= static_cast<int>(pastPublishMArr_.size())) return;
    const kit::Json& record = pastPublishMArr_.at(static_cast<size_t>(row));
    auto user = UserDetailsViewController::create();
    user->setUserInfoDict({{"img", CommodityRecord::displayText(record, "announce_img")},
                           {"nickname", CommodityRecord::displayText(record, "announce_name")},
                           {"u_id", CommodityRecord::displayText(record, "announce_id")}});
    push(user);
}

void PastPublishViewController::push(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto stack = navigationController()) stack->pushViewController(screen, true);
}
