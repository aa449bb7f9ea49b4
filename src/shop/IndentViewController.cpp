#include "shop/IndentViewController.h"

#include "catalogue/DetailsViewController.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "ui/CommodityRecord.h"
#include "ui/IndentListCell.h"
#include "ui/ReducedModeBanner.h"
#include "ui/UiNotifications.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"

#include <array>

namespace {
// Each tab's `type` sent.
constexpr std::array<const char*, 3> kTabTypes{"all", "underway", "finish"};
}  // namespace

std::shared_ptr<IndentViewController> IndentViewController::create(std::string titleStr) {
    return std::make_shared<IndentViewController>(std::move(titleStr));
}

IndentViewController::IndentViewController(std::string titleStr)
    : PurchaseTabsViewController(std::move(titleStr),
                                 {.refreshNotification = UiNotifications::refreshSelfIndentPublish}) {}

void IndentViewController::buildContent() {
    PurchaseTabsViewController::buildContent();
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
}

std::vector<PurchaseTabsViewController::Tab> IndentViewController::makeTabs() {
    std::vector<Tab> tabs;
    for (const char* title : {"全部", "进行中", "已揭晓"})
        tabs.push_back({title, IndentListCell::height, purchaseRows(true)});
    return tabs;
}

void IndentViewController::requestList(int tab, const PagedList::Ticket& ticket) {
    sendListRequest(endpoints::USER_PARTICIPANTS,
                    {{"PIN", std::to_string(ticket.page)},
                     {"u_id", SignedInUser::useridText()},
                     {"type", kTabTypes.at(static_cast<size_t>(tab))}},
                    tab, ticket);
}

void IndentViewController::luckyNumButtonClick(int row) {
    const kit::Json* record = recordAt(row);
    if (!record) return;
    // The winning number is marked only once the countdown to the draw is over.
    const bool drawn = !CommodityRecord::isCountingDown(*record);
    popup()->open({kit::displayText(*record, "title"), kit::displayText(*record, "self_num"),
                   SignedInUser::useridText(), kit::displayText(*record, "pn_id"),
                   drawn ? kit::displayText(*record, "announce_no") : ""});
}

void IndentViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    if (auto stack = navigationController()) stack->popToRootViewController(true);
}

void IndentViewController::openPeriod(const kit::Json& record) { DetailsViewController::open(*this, record); }

void IndentViewController::buyAgain(const kit::Json& record) { Cart::shared().add(record); }

bool IndentViewController::isReducedMode() const { return AppConfig::isReducedMode(); }
