#include "usercenter/MenuPageViewController.h"

#include "kit/ui/TabBarController.h"

MenuPageViewController::MenuPageViewController(std::string titleStr, std::string address, kit::Color background)
    : WebPageViewController(titleStr, std::move(address), background), titleStr_(std::move(titleStr)) {}

void MenuPageViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void MenuPageViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    WebPageViewController::leftItemClick();
}
