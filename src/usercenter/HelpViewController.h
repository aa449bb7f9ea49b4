#pragma once

#include "ui/WebPageViewController.h"

#include <memory>

// "帮助中心": the web host's "help.html", with the ads banner across its bottom in reduced mode.
// Leaves the tab bar as the More page set it.
class HelpViewController : public WebPageViewController {
public:
    HelpViewController();
    static std::shared_ptr<HelpViewController> create();

protected:
    void buildContent() override;
};
