/*
 * Shows the consumer guarantee page from the web host under the title 消费者保障说明, adding nothing to
 * WebPageViewController.
 */
#include "usercenter/GuaranteeViewController.h"

#include "net/ServerHosts.h"

GuaranteeViewController::GuaranteeViewController()
    : WebPageViewController("消费者保障说明", ServerHosts::webHost() + "/api/web/consumer.html") {}

std::shared_ptr<GuaranteeViewController> GuaranteeViewController::create() {
    return std::make_shared<GuaranteeViewController>();
}
