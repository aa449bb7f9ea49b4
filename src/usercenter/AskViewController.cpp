/*
 * Opens the web host's consultation page under the caller's title, on the account background
 * colour.
 */
#include "usercenter/AskViewController.h"

#include "net/ServerHosts.h"
#include "ui/Style.h"

AskViewController::AskViewController(std::string titleStr)
    : MenuPageViewController(std::move(titleStr), ServerHosts::webHost() + "/api/web/consult.html",
                             Palette::accountBackground()) {}

std::shared_ptr<AskViewController> AskViewController::create(std::string titleStr) {
    return std::make_shared<AskViewController>(std::move(titleStr));
}
