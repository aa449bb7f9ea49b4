/*
 * Maps shop tabs to the names the tab shell gives them, and finds, selects or locates tabs by
 * those names; anyScreenOnStacks searches the navigation stacks inside the tabs.
 */
#include "ui/ShopTab.h"

#include "kit/ui/NavigationController.h"

#include <algorithm>

std::string_view tabName(ShopTab tab) {
    switch (tab) {
        case ShopTab::home:
            return "home";
        case ShopTab::allProducts:
            return "allProducts";
        case ShopTab::latestAnnounced:
            return "latestAnnounced";
        case ShopTab::cart:
            return "cart";
        case ShopTab::userCenter:
            // userCenter breaks to the return after the switch, which gives it its name.
            break;
    }
    return "userCenter";
}

int tabIndex(const kit::TabBarController& tabs, ShopTab tab) { return tabs.indexOfTab(tabName(tab)); }

void selectTab(kit::TabBarController& tabs, ShopTab tab) { tabs.setSelectedIndex(tabIndex(tabs, tab)); }

std::optional<kit::Rect> tabItemFrame(kit::ViewController& screen, ShopTab tab) {
    const auto tabs = screen.tabBarController();
    if (!tabs) return std::nullopt;
    return tabs->tabBar()->itemFrame(tabIndex(*tabs, tab), *screen.view());
}

bool anyScreenOnStacks(const kit::TabBarController& tabs, const std::function<bool(const kit::ViewController&)>& test) {
    // Only tabs that are navigation stacks are searched, and only the screens now on them, so a
    // popped screen passes nothing.
    return std::ranges::any_of(tabs.viewControllers(), [&](const auto& tab) {
        const auto stack = std::dynamic_pointer_cast<kit::NavigationController>(tab);
        return stack &&
               std::ranges::any_of(stack->viewControllers(), [&](const auto& screen) { return test(*screen); });
    });
}
