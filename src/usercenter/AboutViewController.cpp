/*
 * Opens the API host's about-us page under the title 关于我们, with the default background.
 */
#include "usercenter/AboutViewController.h"

#include "net/ServerHosts.h"

AboutViewController::AboutViewController()
    : WebPageViewController("关于我们", ServerHosts::apiHost() + "/api/web/aboutus.html") {}

std::shared_ptr<AboutViewController> AboutViewController::create() { return std::make_shared<AboutViewController>(); }
