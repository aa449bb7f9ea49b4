#pragma once

#include "ui/WebPageViewController.h"

#include <memory>

// "消费者保障说明": the web host's "consumer.html". Leaves the tab bar as the More page set it.
class GuaranteeViewController : public WebPageViewController {
public:
    GuaranteeViewController();
    static std::shared_ptr<GuaranteeViewController> create();
};
