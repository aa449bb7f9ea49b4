#pragma once

#include "ui/WebPageViewController.h"

#include <memory>

// "关于我们": the API host's "aboutus.html". Leaves the tab bar as the More page set it.
class AboutViewController : public WebPageViewController {
public:
    AboutViewController();
    static std::shared_ptr<AboutViewController> create();
};
