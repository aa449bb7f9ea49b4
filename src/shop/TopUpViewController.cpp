#include "shop/TopUpViewController.h"

#include "ui/ScreenHeader.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"

std::shared_ptr<TopUpViewController> TopUpViewController::create() { return std::make_shared<TopUpViewController>(); }

void TopUpViewController::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(245, 245, 245));
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    auto header = ScreenHeader::create(title);
    header->backButton()->onTap = [weak = weak_from_this()](kit::Button&) {
        auto screen = weak.lock();
        if (!screen) return;
        if (auto tabs = screen->tabBarController()) tabs->setTabBarHidden(false, true);
        if (auto stack = screen->navigationController()) stack->popViewController(true);
    };
    view()->addSubview(header);
}
