#pragma once

#include "ui/WebPageViewController.h"

#include <memory>

// The terms of use ("service.html" on the web host). Leaves the tab bar as it finds it.
class ProtocolViewController : public WebPageViewController {
public:
    ProtocolViewController();
    static std::shared_ptr<ProtocolViewController> create();
};
