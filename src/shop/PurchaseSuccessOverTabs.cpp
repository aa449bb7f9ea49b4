/*
 * Listens for PaySucceedNotification and handles the successes that no payment screen claims.
 * paySucceed walks every navigation stack of the tab shell looking for payment screens, and leaves
 * the notice to any screen that was handed the order. Otherwise it applies the effect once and
 * makes every payment screen drop the bought lines. It then shows the dialog through the payment
 * screen in front, or over the tabs when none is in front.
 */
#include "shop/PurchaseSuccessOverTabs.h"

#include "shop/IndentViewController.h"
#include "shop/PurchaseSucceeded.h"
#include "shop/ShopNotifications.h"
#include "shop/ShopPayViewController.h"
#include "ui/ShopTab.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<kit::NavigationController> stackOf(const std::shared_ptr<kit::ViewController>& tab) {
    // The result is null when the tab is not a navigation stack, and callers skip such tabs.
    return std::dynamic_pointer_cast<kit::NavigationController>(tab);
}

// The payment screens on the tabs' stacks (a screen left, even when still held, is on none).
std::vector<std::shared_ptr<ShopPayViewController>> paymentScreensOn(const kit::TabBarController& tabs) {
    std::vector<std::shared_ptr<ShopPayViewController>> found;
    for (const auto& tab : tabs.viewControllers())
        if (const auto stack = stackOf(tab))
            for (const auto& screen : stack->viewControllers())
                if (auto payment = std::dynamic_pointer_cast<ShopPayViewController>(screen))
                    found.push_back(std::move(payment));
    return found;
}

// The payment screen in front, if the screen in front is one.
std::shared_ptr<ShopPayViewController> paymentScreenInFront(const kit::TabBarController& tabs) {
    const auto stack = stackOf(tabs.selectedViewController());
    return stack ? std::dynamic_pointer_cast<ShopPayViewController>(stack->topViewController()) : nullptr;
}

void continueShopping(kit::TabBarController& tabs) {
    // A negative index means the tab shell has no all-products tab, and nothing happens then.
    if (tabIndex(tabs, ShopTab::allProducts) < 0) return;
    selectTab(tabs, ShopTab::allProducts);
    // After selectTab, the selected tab is the all-products one, so it is that stack which returns
    // to its root.
    if (auto stack = stackOf(tabs.selectedViewController())) stack->popToRootViewController(true);
}

void openRecords(kit::TabBarController& tabs) {
    // The records screen is pushed on whichever tab is selected when the button is tapped.
    if (auto stack = stackOf(tabs.selectedViewController()))
        stack->pushViewController(IndentViewController::create(PurchaseSucceeded::recordsTitle), true);
}

}  // namespace

PurchaseSuccessOverTabs::PurchaseSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs)
    : tabs_(std::move(tabs)),
      paySucceedObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::PaySucceedNotification, [this](const kit::Json& notice) { paySucceed(notice); })) {}

void PurchaseSuccessOverTabs::paySucceed(const kit::Json& notice) {
    const auto tabs = tabs_.lock();
    // The tab shell is held weakly, and once it is gone, successes are ignored here.
    if (!tabs) return;
    const auto screens = paymentScreensOn(*tabs);
    const std::string orderNumber = PurchaseSucceeded::orderNumberOf(notice);
    // A screen that handed this order over takes the notice itself; handling it here as well would
    // apply the effect and show the dialog twice.
    if (std::ranges::any_of(screens, [&](const auto& screen) { return screen->handedOver(orderNumber); })) return;
    // The effect comes before the dialog, so the cart and the coins are updated even when the
    // dialog never shows.
    PurchaseSucceeded::takeEffect(notice);
    // Each screen gets the same bought list, which is null when it is not known.
    for (const auto& screen : screens) screen->takeOutBought(PurchaseSucceeded::boughtOf(notice));
    if (const auto front = paymentScreenInFront(*tabs))
        front->showSuccess(notice);
    else
        showDialog(notice);
}

void PurchaseSuccessOverTabs::showDialog(const kit::Json& notice) {
    // Both ways are bound through weakAction to the weak tabs_, not to this object.
    PurchaseSucceeded::showDialog(notice, {.continueShopping = kit::weakAction(tabs_, &continueShopping),
                                           .openRecords = kit::weakAction(tabs_, &openRecords)});
}
