#include "usercenter/BaskViewController.h"

#include "session/SignedInUser.h"
#include "ui/Style.h"
#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskRecordCell.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

BaskViewController::BaskViewController()
    : RecordListViewController(title, {Palette::postsBackground(), BaskRecordCell::height}) {}

std::shared_ptr<BaskViewController> BaskViewController::create() { return std::make_shared<BaskViewController>(); }

void BaskViewController::buildContent() {
    RecordListViewController::buildContent();
    header()->addCartButton(weakAs<BaskViewController>());
}

void BaskViewController::requestPage(const PagedList::Ticket& ticket) {
    // Without a product the list is the signed-in user's own posts.
    const std::string userId = baskPidStr_.empty() ? SignedInUser::useridText() : "";
    sendPageRequest(endpoints::USER_BASKSINGLE,
                    {{"PIN", std::to_string(ticket.page)}, {"u_id", userId}, {"p_id", baskPidStr_}}, ticket);
}

std::shared_ptr<kit::TableViewCell> BaskViewController::cellForRecord(kit::TableView& table, const kit::Json& record) {
    auto cell = table.dequeueReusableCell<BaskRecordCell>(BaskRecordCell::identifier);
    if (!cell) cell = std::make_shared<BaskRecordCell>();
    cell->setBaskRecordCellData(record);
    return cell;
}

void BaskViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(records().size())) return;
    auto detail = BaskDetailViewController::create(records().at(static_cast<size_t>(indexPath.row)));
    if (auto stack = navigationController()) stack->pushViewController(detail, true);
}

void BaskViewController::leftItemClick() {
    if (auto tabs = tabBarController(); tabs && !noShowBar_) tabs->setTabBarHidden(false, true);
    if (auto stack = navigationController()) stack->popViewController(true);
}
