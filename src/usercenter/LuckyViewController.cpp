#include "usercenter/LuckyViewController.h"

#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

std::shared_ptr<LuckyViewController> LuckyViewController::create(std::string titleStr) {
    auto screen = std::make_shared<LuckyViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

void LuckyViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::accountBackground());
    auto header = ScreenHeader::create(titleStr);
    header->backButton()->onTap = kit::weakAction(weakAs<LuckyViewController>(), &LuckyViewController::leftItemClick);
    view()->addSubview(header);
}

void LuckyViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void LuckyViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    if (auto stack = navigationController()) stack->popViewController(true);
}
