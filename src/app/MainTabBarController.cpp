/*
 * Builds the five-tab shell from one table of tabs, keeps the cart tab's badge in step with the
 * cart, and adds the separator line over the bar. The guide notification is forwarded to whatever
 * `showGuidePage` holds when it arrives.
 */
#include "app/MainTabBarController.h"

#include "app/AppNotifications.h"
#include "catalogue/AllCommodityViewController.h"
#include "catalogue/MainViewController.h"
#include "catalogue/PublishViewController.h"
#include "session/Cart.h"
#include "shop/ShopCartViewController.h"
#include "usercenter/UserCenterViewController.h"

#include "kit/foundation/Format.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

// Adapts each screen's `create` to the plain function pointer that `Tab::makeRoot` expects.
template <class Screen>
std::shared_ptr<kit::ViewController> root() {
    return Screen::create();
}

}  // namespace

const std::vector<MainTabBarController::Tab>& MainTabBarController::table() {
    // Built once, on first use, and shared by every caller afterwards.
    static const std::vector<Tab> tabs = {
        {ShopTab::home, root<MainViewController>, "tabbar_robItem_nor", "tabbar_robItem_pass"},
        {ShopTab::allProducts, root<AllCommodityViewController>, "tabbar_allProducts_nor", "tabbar_allProducts_pass"},
        {ShopTab::latestAnnounced, root<PublishViewController>, "tabbar_newOpen_nor", "tabbar_newOpen_pass"},
        {ShopTab::cart, root<ShopCartViewController>, "tabbar_shoppingCart_nor", "tabbar_shoppingCart_pass"},
        {ShopTab::userCenter, root<UserCenterViewController>, "tabbar_myItem_nor", "tabbar_myItem_pass"},
    };
    return tabs;
}

std::shared_ptr<MainTabBarController> MainTabBarController::create() {
    auto shell = std::make_shared<MainTabBarController>();
    // The observation is kept in the shell so the badge keeps following the cart. The action
    // refers to the shell only through `weakAction`.
    shell->cartObservation_ = Cart::shared().observe(kit::weakAction(shell, &MainTabBarController::showCartBadge));
    return shell;
}

void MainTabBarController::showCartBadge() {
    const size_t count = Cart::shared().count();
    // A count of zero gives an empty string, which is the value that clears the badge.
    setBadgeValue(tabIndex(*this, ShopTab::cart), count ? kit::format("%ld", count) : "");
}

void MainTabBarController::loadView() {
    kit::TabBarController::loadView();
    // The hook is looked up each time the notification arrives, so it may be set after the view
    // loads.
    guideObservation_ = kit::NotificationCenter::defaultCenter().observe(AppNotifications::showGuidePageNotification,
                                                                         [this](const kit::Json&) {
                                                                             if (showGuidePage) showGuidePage();
                                                                         });

    const auto& screen = kit::Screen::main();
    // The line sits one bar height above the bottom of the screen: on a 667-point screen it is at
    // 617, and it is 1 point high.
    lineView_ = kit::View::create({0, screen.height() - barHeight, screen.width(), 1});
    lineView_->setBackgroundColor(kit::Color::rgb(224, 224, 224));
    // It starts out with the bar's current hidden state, because `willSetTabBarHidden` reports
    // only later changes.
    lineView_->setHidden(isTabBarHidden());
    view()->addSubview(lineView_);
    // The line goes with the bar: it is never visible without it.
    willSetTabBarHidden = kit::weakAction(lineView_, &kit::View::setHidden);
}
