#include "shop/AddressViewController.h"

#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

std::shared_ptr<AddressViewController> AddressViewController::create(std::string titleStr) {
    auto screen = std::make_shared<AddressViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

void AddressViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    auto header = ScreenHeader::create(titleStr);
    header->backButton()->onTap = kit::weakAction(weakAs<AddressViewController>(), [](AddressViewController& screen) {
        if (auto tabs = screen.tabBarController()) tabs->setTabBarHidden(false, true);
        if (auto stack = screen.navigationController()) stack->popViewController(true);
    });
    view()->addSubview(header);
}
