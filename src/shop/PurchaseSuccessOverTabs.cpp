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
#include <utility>

namespace {

std::shared_ptr<kit::NavigationController> stackOf(const std::shared_ptr<kit::ViewController>& tab) {
    return std::dynamic_pointer_cast<kit::NavigationController>(tab);
}

bool hasPaymentScreen(const kit::TabBarController& tabs) {
    return std::ranges::any_of(tabs.viewControllers(), [](const auto& tab) {
        const auto stack = stackOf(tab);
        return stack && std::ranges::any_of(stack->viewControllers(), [](const auto& screen) {
                   return dynamic_cast<const ShopPayViewController*>(screen.get()) != nullptr;
               });
    });
}

void continueShopping(kit::TabBarController& tabs) {
    if (tabIndex(tabs, ShopTab::allProducts) < 0) return;
    selectTab(tabs, ShopTab::allProducts);
    if (auto stack = stackOf(tabs.selectedViewController())) stack->popToRootViewController(true);
    // A tab's root shows the bar, whatever screen hid it on the tab left.
    tabs.setTabBarHidden(false, true);
}

void openRecords(kit::TabBarController& tabs) {
    if (auto stack = stackOf(tabs.selectedViewController()))
        stack->pushViewController(IndentViewController::create(PurchaseSucceeded::recordsTitle), true);
}

}  // namespace

PurchaseSuccessOverTabs::PurchaseSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs)
    : tabs_(std::move(tabs)),
      paySucceedObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::PaySucceedNotification, [this](const kit::Json& message) { paySucceed(message); })) {}

void PurchaseSuccessOverTabs::paySucceed(const kit::Json& message) {
    const auto tabs = tabs_.lock();
    if (!tabs || hasPaymentScreen(*tabs)) return;
    PurchaseSucceeded::show(message, {.continueShopping = kit::weakAction(tabs_, &continueShopping),
                                      .openRecords = kit::weakAction(tabs_, &openRecords)});
}
