#pragma once

#include "ui/WebPageViewController.h"

#include <memory>

// The notice page ("rule.html" on the web host). Hides the tab bar while shown.
class GongGaoViewController : public WebPageViewController {
public:
    GongGaoViewController();
    static std::shared_ptr<GongGaoViewController> create();
};
