/*
 * The terms-of-use screen is a web page screen with its title and the service page's address on
 * the web host.
 */
#include "ui/ProtocolViewController.h"

#include "net/ServerHosts.h"

ProtocolViewController::ProtocolViewController()
    : WebPageViewController("用户使用协议", ServerHosts::webHost() + "/api/web/service.html") {}

std::shared_ptr<ProtocolViewController> ProtocolViewController::create() {
    return std::make_shared<ProtocolViewController>();
}
