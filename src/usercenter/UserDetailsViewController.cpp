#include "usercenter/UserDetailsViewController.h"

#include "catalogue/DetailsViewController.h"
#include "net/SignedRequest.h"
#include "session/Cart.h"
#include "shop/IndentListCell.h"
#include "shop/ShopNotifications.h"
#include "ui/CommodityRecord.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/YJAlertView.h"
#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskRecordCell.h"
#include "usercenter/UserLuckyRecordCell.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

namespace {

constexpr double kHeaderHeight = 100;
constexpr double kStripTop = ScreenHeader::height + kHeaderHeight;
constexpr double kListTop = kStripTop + HYSegmentedControl::height;
constexpr const char* kBaskCellIdentifier = "BaskRecordUserDetailsIdentifier";
// The empty picture sits this much lower than on the other lists, over the shorter table.
constexpr double kPlaceholderDrop = 50;

}  // namespace

std::shared_ptr<UserDetailsViewController> UserDetailsViewController::create() {
    return std::make_shared<UserDetailsViewController>();
}

void UserDetailsViewController::setUserInfoDict(kit::Json userInfoDict) {
    userInfoDict_ = userInfoDict.is_object() ? std::move(userInfoDict) : kit::Json::object();
}

std::string UserDetailsViewController::userId() const { return kit::displayText(userInfoDict_, "u_id"); }

void UserDetailsViewController::viewDidLoad() {
    initNav();
    initHeader();
    initUI();
    const auto self = weakAs<UserDetailsViewController>();
    popup_ = LuckyNumberPopup::create(view());
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        ShopNotifications::refreshOtherIndentPublish,
        kit::weakAction(self, &UserDetailsViewController::refreshOtherIndentPublish));
    myTableView_->refreshHeader()->beginRefreshing();
}

void UserDetailsViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) tabs->setTabBarHidden(true, true);
}

void UserDetailsViewController::initNav() {
    const auto self = weakAs<UserDetailsViewController>();
    view()->setBackgroundColor(Palette::screenBackground());
    auto header = ScreenHeader::create(title);
    header->backButton()->onTap = kit::weakAction(self, &UserDetailsViewController::leftItemClick);
    header->addCartButton(self);
    header->cartButton()->onTap = kit::weakAction(self, &UserDetailsViewController::shopCartButtonClick);
    view()->addSubview(header);
}

void UserDetailsViewController::initHeader() {
    const double width = kit::Screen::main().width();
    auto header = kit::View::create({0, ScreenHeader::height, width, kHeaderHeight});
    header->setBackgroundColor(kit::Color::white());
    auto avatar = kit::ImageView::create({20, 20, 60, 60}, "head");
    avatar->setImageURL(kit::displayText(userInfoDict_, "img"), "head");
    header->addSubview(avatar);
    auto nickname = kit::Label::create({100, 30, 200, 20}, kit::displayText(userInfoDict_, "nickname"));
    auto idLabel = kit::Label::create({100, 50, 200, 20}, "ID：" + userId());
    for (const auto& label : {nickname, idLabel}) {
        label->setFont(kit::Font::system(15));
        label->setTextColor(kit::Color::black(0.8));
        header->addSubview(label);
    }
    auto separator = kit::View::create({0, kHeaderHeight - 0.5, width, 0.5});
    separator->setBackgroundColor(kit::Color::rgb(204, 204, 204));
    header->addSubview(separator);
    view()->addSubview(header);
    mySegmentedControl_ =
        HYSegmentedControl::create(kStripTop, {"抢单记录", "中奖记录", "晒单"},
                                   std::weak_ptr<HYSegmentedControlDelegate>(weakAs<UserDetailsViewController>()));
    view()->addSubview(mySegmentedControl_);
}

void UserDetailsViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const auto self = weakAs<UserDetailsViewController>();
    myTableView_ = kit::TableView::create({0, kListTop, screen.width, screen.height - kListTop});
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setAlwaysBounceVertical(true);  // a short or empty list can be pulled too
    myTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    myTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    myTableView_->setRefreshHeader(
        kit::RefreshHeader::create(kit::weakAction(self, &UserDetailsViewController::headerRereshing)));
    myTableView_->setLoadMoreFooter(
        kit::LoadMoreFooter::create(kit::weakAction(self, &UserDetailsViewController::footerRereshing)));
    for (TabList& tab : tabs_) tab.paged.endRefreshingOf(myTableView_);
    myTableView_->setHidden(true);
    nullImageView_ = PagedList::makePlaceholder(*myTableView_);
    kit::Rect placeholder = nullImageView_->frame();
    placeholder.y += kPlaceholderDrop;
    nullImageView_->setFrame(placeholder);
    nullImageView_->setImageNamed(PagedList::emptyImage);
    nullImageView_->setHidden(true);
    myTableView_->addSubview(nullImageView_);
    view()->addSubview(myTableView_);
}

void UserDetailsViewController::segmentedControlSelectAtIndex(int index) {
    if (index < 0 || index >= tabCount) return;
    selectIndex_ = index;
    if (!tabs_[static_cast<size_t>(index)].list.empty()) {
        myTableView_->reloadData();
        return;
    }
    myTableView_->reloadData();
    myTableView_->refreshHeader()->beginRefreshing();
}

void UserDetailsViewController::headerRereshing() {
    requestList(selectIndex_, tabs_[static_cast<size_t>(selectIndex_)].paged.refresh());
}

void UserDetailsViewController::footerRereshing() {
    if (auto ticket = tabs_[static_cast<size_t>(selectIndex_)].paged.nextPage()) requestList(selectIndex_, *ticket);
}

void UserDetailsViewController::requestList(int tab, const PagedList::Ticket& ticket) {
    mySegmentedControl_->setUserInteractionEnabled(false);
    const std::string page = std::to_string(ticket.page);
    auto arrived =
        kit::weakAction(weakAs<UserDetailsViewController>(), &UserDetailsViewController::listArrived, tab, ticket);
    switch (tab) {
        case indentTab:
            if (!isShowIndicator_) myIndicatorView_->startAnimating();
            SignedRequest::send(endpoints::USER_PARTICIPANTS,
                                {.values = {{"PIN", page}, {"u_id", userId()}, {"type", "all"}}}, std::move(arrived));
            break;
        case luckyTab:
            SignedRequest::send(endpoints::USER_JACKPOTRECORD, {.values = {{"PIN", page}, {"u_id", userId()}}},
                                std::move(arrived));
            break;
        default:
            SignedRequest::send(endpoints::USER_BASKSINGLE,
                                {.values = {{"PIN", page}, {"u_id", userId()}, {"p_id", ""}}}, std::move(arrived));
            break;
    }
}

void UserDetailsViewController::listArrived(int tab, const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    requestStateTimer_ = kit::RunLoop::main().after(
        stripPause, kit::weakAction(weakAs<UserDetailsViewController>(), &UserDetailsViewController::requestState));
    if (tab == indentTab) myTableView_->setHidden(false);
    // Each answer belongs to the tab and page that asked for it, whichever tab shows now.
    TabList& asked = tabs_[static_cast<size_t>(tab)];
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const auto outcome = answer ? asked.paged.finish(ticket, !records.empty()) : asked.paged.fail(ticket);
    PagedList::merge(outcome, asked.list, records);
    if (tab == selectIndex_) myTableView_->reloadData();
}

void UserDetailsViewController::requestState() {
    if (!isShowIndicator_) {
        myIndicatorView_->stopAnimating();
        isShowIndicator_ = true;
    }
    mySegmentedControl_->setUserInteractionEnabled(true);
}

const kit::Json* UserDetailsViewController::recordAt(int row) const {
    const kit::Json& shown = tabs_[static_cast<size_t>(selectIndex_)].list;
    return row >= 0 && row < static_cast<int>(shown.size()) ? &shown[static_cast<size_t>(row)] : nullptr;
}

void UserDetailsViewController::addShopCartClick(int row) {
    const kit::Json* record = selectIndex_ == indentTab ? recordAt(row) : nullptr;
    if (!record) return;
    Cart::shared().add(*record);
    view()->addSubview(YJAlertView::create());
}

void UserDetailsViewController::luckyNumButtonClick(int row) {
    const kit::Json* record = selectIndex_ == baskTab ? nullptr : recordAt(row);
    if (!record) return;
    // The card shows the numbers of this page's user, whose count sits under a key of the row's kind.
    const char* countKey = selectIndex_ == luckyTab ? "announce_num" : "self_num";
    popup_->open({kit::displayText(*record, "title"), kit::displayText(*record, countKey), userId(),
                  kit::displayText(*record, "pn_id"), kit::displayText(*record, "announce_no")});
}

void UserDetailsViewController::refreshOtherIndentPublish() { myTableView_->reloadData(); }

void UserDetailsViewController::shopCartButtonClick() { ScreenHeader::returnToCart(*this); }

void UserDetailsViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}

int UserDetailsViewController::numberOfRows(kit::TableView&, int) {
    const int count = static_cast<int>(tabs_[static_cast<size_t>(selectIndex_)].list.size());
    nullImageView_->setHidden(count != 0);
    return count;
}

std::shared_ptr<kit::TableViewCell> UserDetailsViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    const auto self = weakAs<UserDetailsViewController>();
    const kit::Json* record = recordAt(indexPath.row);
    switch (selectIndex_) {
        case indentTab: {
            auto cell = table.dequeueReusableCell<IndentListCell>(IndentListCell::identifier);
            if (!cell) cell = IndentListCell::create();
            if (!record) return cell;
            cell->setIndentListCellData(*record, false);
            // A reused cell's buttons are bound again to the row it shows now.
            cell->luckyNumButton()->onTap =
                kit::weakAction(self, &UserDetailsViewController::luckyNumButtonClick, indexPath.row);
            cell->buyButton()->onTap =
                kit::weakAction(self, &UserDetailsViewController::addShopCartClick, indexPath.row);
            return cell;
        }
        case luckyTab: {
            auto cell = table.dequeueReusableCell<UserLuckyRecordCell>(UserLuckyRecordCell::identifier);
            if (!cell) cell = std::make_shared<UserLuckyRecordCell>();
            if (!record) return cell;
            cell->setUserLuckyListCellData(*record);
            cell->luckyNumButton()->onTap =
                kit::weakAction(self, &UserDetailsViewController::luckyNumButtonClick, indexPath.row);
            return cell;
        }
        default: {
            auto cell = table.dequeueReusableCell<BaskRecordCell>(kBaskCellIdentifier);
            if (!cell) cell = std::make_shared<BaskRecordCell>(kBaskCellIdentifier);
            if (record) cell->setBaskRecordCellData(*record);
            return cell;
        }
    }
}

double UserDetailsViewController::heightForRow(kit::TableView&, kit::IndexPath) {
    switch (selectIndex_) {
        case indentTab:
            return IndentListCell::height;
        case luckyTab:
            return UserLuckyRecordCell::height;
        default:
            return BaskRecordCell::height;
    }
}

void UserDetailsViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    const kit::Json* record = recordAt(indexPath.row);
    auto stack = navigationController();
    if (!record || !stack) return;
    if (selectIndex_ == baskTab)
        stack->pushViewController(BaskDetailViewController::create(*record), true);
    else
        stack->pushViewController(DetailsViewController::create(*record), true);
}
