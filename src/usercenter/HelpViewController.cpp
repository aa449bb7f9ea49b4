/*
 * Shows the web host's help page under the title 帮助中心, with a banner added in reduced mode.
 */
#include "usercenter/HelpViewController.h"

#include "net/ServerHosts.h"
#include "session/AppConfig.h"
#include "ui/ReducedModeBanner.h"

HelpViewController::HelpViewController()
    : WebPageViewController("帮助中心", ServerHosts::webHost() + "/api/web/help.html") {}

std::shared_ptr<HelpViewController> HelpViewController::create() { return std::make_shared<HelpViewController>(); }

void HelpViewController::buildContent() {
    WebPageViewController::buildContent();
    // The banner is added after the base has built the page, so it is placed over the web content.
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
}
