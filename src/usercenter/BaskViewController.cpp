#include "usercenter/BaskViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

std::shared_ptr<BaskViewController> BaskViewController::create() { return std::make_shared<BaskViewController>(); }

void BaskViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
}

void BaskViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::postsBackground());
    auto header = ScreenHeader::create("晒单");
    header->backButton()->onTap = kit::weakAction(weakAs<BaskViewController>(), &BaskViewController::leftItemClick);
    view()->addSubview(header);
}

void BaskViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}
