#include "shop/ShopCartViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/TabBarController.h"

namespace {

constexpr int cartTab = 3;

}  // namespace

ShopCartViewController::ShopCartViewController()
    : badgeObservation_(kit::NotificationCenter::defaultCenter().observe(
          "changeItemBadge", [this](const kit::Json&) { updateBadge(); })) {}

void ShopCartViewController::viewDidLoad() { view()->setBackgroundColor(kit::Color::rgb(245, 245, 245)); }

void ShopCartViewController::updateBadge() {
    auto tabs = tabBarController();
    if (!tabs) return;
    kit::Json cart = kit::UserDefaults::standard().object("shopCartMArr");
    std::size_t lines = cart.is_array() ? cart.size() : 0;
    tabs->setBadgeValue(cartTab, lines > 0 ? std::to_string(lines) : std::string());
}
