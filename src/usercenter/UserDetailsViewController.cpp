#include "usercenter/UserDetailsViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

std::shared_ptr<UserDetailsViewController> UserDetailsViewController::create() {
    return std::make_shared<UserDetailsViewController>();
}

void UserDetailsViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
}

void UserDetailsViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    auto header = ScreenHeader::create("TA的个人中心");
    header->backButton()->onTap =
        kit::weakAction(weakAs<UserDetailsViewController>(), &UserDetailsViewController::leftItemClick);
    view()->addSubview(header);
}

void UserDetailsViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}
