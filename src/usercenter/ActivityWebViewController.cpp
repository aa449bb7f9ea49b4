/*
 * Opens the configured activity address, passed through escapeAddress, under the title the caller
 * gives.
 */
#include "usercenter/ActivityWebViewController.h"

#include "net/UrlEscaping.h"
#include "session/AppConfig.h"

ActivityWebViewController::ActivityWebViewController(std::string titleStr)
    : MenuPageViewController(std::move(titleStr), escapeAddress(AppConfig::userCenterActivity())) {}

std::shared_ptr<ActivityWebViewController> ActivityWebViewController::create(std::string titleStr) {
    return std::make_shared<ActivityWebViewController>(std::move(titleStr));
}
