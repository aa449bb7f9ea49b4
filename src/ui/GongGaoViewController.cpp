#include "ui/GongGaoViewController.h"

#include "kit/ui/TabBarController.h"
#include "net/ServerHosts.h"

GongGaoViewController::GongGaoViewController()
    : WebPageViewController("公告", ServerHosts::webHost() + "/api/web/rule.html") {}

std::shared_ptr<GongGaoViewController> GongGaoViewController::create() {
    return std::make_shared<GongGaoViewController>();
}

void GongGaoViewController::viewWillAppear(bool) {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(true, true);
}

void GongGaoViewController::leftItemClick() {
    if (auto tabs = tabBarController()) tabs->setTabBarHidden(false, true);
    WebPageViewController::leftItemClick();
}
