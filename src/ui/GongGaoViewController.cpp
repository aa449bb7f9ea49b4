/*
 * Opens the notice page from the web host under the title 公告, and hides the tab bar while the page
 * is pushed.
 */
#include "ui/GongGaoViewController.h"

#include "net/ServerHosts.h"

GongGaoViewController::GongGaoViewController()
    : WebPageViewController("公告", ServerHosts::webHost() + "/api/web/rule.html") {
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<GongGaoViewController> GongGaoViewController::create() {
    return std::make_shared<GongGaoViewController>();
}
