/*
 * Sets up the three-tab purchase list on top of PurchaseTabsViewController, with tab titles in
 * kTabTypes order and a refresh notification. Each page request sends the page number, the user's
 * id and the tab's type to USER_PARTICIPANTS. Row actions open the period's details, add the
 * record to the shared cart again, or open the lucky-number popup, and back pops to the root. In
 * reduced mode a banner is added after the base content.
 */
#include "shop/IndentViewController.h"

#include "catalogue/DetailsViewController.h"
#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "ui/CommodityRecord.h"
#include "ui/IndentListCell.h"
#include "ui/ReducedModeBanner.h"
#include "ui/UiNotifications.h"

#include "kit/ui/NavigationController.h"

#include <array>

namespace {
// Each tab's `type` sent.
constexpr std::array<const char*, 3> kTabTypes{"all", "underway", "finish"};
}  // namespace

std::shared_ptr<IndentViewController> IndentViewController::create(std::string titleStr) {
    return std::make_shared<IndentViewController>(std::move(titleStr));
}

IndentViewController::IndentViewController(std::string titleStr)
    : PurchaseTabsViewController(
          std::move(titleStr),
          {.tabs = {"全部", "进行中", "已揭晓"}, .refreshNotification = UiNotifications::refreshSelfIndentPublish}) {}

void IndentViewController::buildContent() {
    PurchaseTabsViewController::buildContent();
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
}

std::vector<PagedListViewController::List> IndentViewController::makeLists() {
    std::vector<List> lists;
    // One list per entry of kTabTypes. Tab i is requested as kTabTypes[i], so the titles given to
    // the base must keep the same order.
    for (size_t tab = 0; tab < kTabTypes.size(); ++tab)
        lists.push_back({.rows = purchaseRows(true), .rowHeight = IndentListCell::height});
    return lists;
}

std::optional<PagedListViewController::PageRequest> IndentViewController::pageRequest(int tab, int page) {
    // at() throws for a tab outside 0..2 instead of reading past the array.
    return PageRequest{&endpoints::USER_PARTICIPANTS,
                       {{"PIN", std::to_string(page)},
                        {"u_id", SignedInUser::useridText()},
                        {"type", kTabTypes.at(static_cast<size_t>(tab))}}};
}

void IndentViewController::luckyNumButtonClick(int row) {
    // A row with no record does nothing.
    const kit::Json* record = recordAt(row);
    if (!record) return;
    // The winning number is marked only once the countdown to the draw is over.
    const bool drawn = !CommodityRecord::isCountingDown(*record);
    // Before the draw the announced number is passed empty, so no winning number is marked.
    popup()->open({kit::displayText(*record, "title"), kit::displayText(*record, "self_num"),
                   SignedInUser::useridText(), kit::displayText(*record, "pn_id"),
                   drawn ? kit::displayText(*record, "announce_no") : ""});
}

void IndentViewController::leftItemClick() {
    // Does nothing when the screen is not on a navigation stack.
    if (auto stack = navigationController()) stack->popToRootViewController(true);
}

void IndentViewController::openPeriod(const kit::Json& record) { DetailsViewController::open(*this, record); }

void IndentViewController::buyAgain(const kit::Json& record) { Cart::shared().add(record); }

bool IndentViewController::isReducedMode() const { return AppConfig::isReducedMode(); }
