#include "shop/TopupRecordViewController.h"

#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"

std::shared_ptr<TopupRecordViewController> TopupRecordViewController::create(std::string titleStr) {
    auto screen = std::make_shared<TopupRecordViewController>();
    screen->titleStr = std::move(titleStr);
    return screen;
}

void TopupRecordViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    auto header = ScreenHeader::create(titleStr);
    header->backButton()->onTap = [weak = weak_from_this()](kit::Button&) {
        auto screen = weak.lock();
        if (!screen) return;
        if (auto tabs = screen->tabBarController()) tabs->setTabBarHidden(false, true);
        if (auto stack = screen->navigationController()) stack->popViewController(true);
    };
    view()->addSubview(header);
}
