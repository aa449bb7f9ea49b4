#include "shop/PurchaseSuccessOverTabs.h"

#include "shop/IndentViewController.h"
#include "shop/PurchaseSucceeded.h"
#include "shop/ShopNotifications.h"
#include "shop/ShopPayViewController.h"
#include "ui/ShopTab.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"

#include <string>
#include <utility>

namespace {

std::shared_ptr<kit::NavigationController> stackOf(const std::shared_ptr<kit::ViewController>& tab) {
    return std::dynamic_pointer_cast<kit::NavigationController>(tab);
}

// Whether a payment screen on a stack handed over the order `orderNumber`, and so shows its success.
bool paymentScreenAwaits(const kit::TabBarController& tabs, const std::string& orderNumber) {
    return anyScreenOnStacks(tabs, [&](const kit::ViewController& screen) {
        const auto* payment = dynamic_cast<const ShopPayViewController*>(&screen);
        return payment && payment->handedOver(orderNumber);
    });
}

// Whether the screen in front is a payment screen (it shows a success only for its own orders).
bool paymentScreenInFront(const kit::TabBarController& tabs) {
    const auto stack = stackOf(tabs.selectedViewController());
    return stack && dynamic_cast<const ShopPayViewController*>(stack->topViewController().get());
}

void continueShopping(kit::TabBarController& tabs) {
    if (tabIndex(tabs, ShopTab::allProducts) < 0) return;
    selectTab(tabs, ShopTab::allProducts);
    if (auto stack = stackOf(tabs.selectedViewController())) stack->popToRootViewController(true);
}

void openRecords(kit::TabBarController& tabs) {
    if (auto stack = stackOf(tabs.selectedViewController()))
        stack->pushViewController(IndentViewController::create(PurchaseSucceeded::recordsTitle), true);
}

}  // namespace

PurchaseSuccessOverTabs::PurchaseSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs)
    : tabs_(std::move(tabs)),
      paySucceedObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::PaySucceedNotification, [this](const kit::Json& notice) { paySucceed(notice); })),
      paymentScreenLeftObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::paymentScreenLeft, [this](const kit::Json&) { paymentScreenLeft(); })) {}

void PurchaseSuccessOverTabs::paySucceed(const kit::Json& notice) {
    const auto tabs = tabs_.lock();
    if (!tabs || paymentScreenAwaits(*tabs, PurchaseSucceeded::orderNumberOf(notice))) return;
    PurchaseSucceeded::takeEffect(notice);
    if (paymentScreenInFront(*tabs))
        held_ = notice;
    else
        showDialog(notice);
}

void PurchaseSuccessOverTabs::paymentScreenLeft() {
    const auto tabs = tabs_.lock();
    if (!tabs || !held_ || paymentScreenInFront(*tabs)) return;
    showDialog(*std::exchange(held_, std::nullopt));
}

void PurchaseSuccessOverTabs::showDialog(const kit::Json& notice) {
    PurchaseSucceeded::showDialog(notice, {.continueShopping = kit::weakAction(tabs_, &continueShopping),
                                           .openRecords = kit::weakAction(tabs_, &openRecords)});
}
