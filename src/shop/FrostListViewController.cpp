#include "shop/FrostListViewController.h"

#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"

std::shared_ptr<FrostListViewController> FrostListViewController::create(kit::Json frostMoneyArr) {
    auto screen = std::make_shared<FrostListViewController>();
    screen->setFrostMoneyArr(std::move(frostMoneyArr));
    return screen;
}

void FrostListViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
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

void FrostListViewController::setFrostMoneyArr(kit::Json frostMoneyArr) {
    frostMoneyArr_ = frostMoneyArr.is_array() ? std::move(frostMoneyArr) : kit::Json::array();
}
