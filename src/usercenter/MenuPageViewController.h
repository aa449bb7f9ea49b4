#pragma once

#include "ui/WebPageViewController.h"

#include <string>

// A web page the user centre's menu opens, titled with the menu item's title. Hides the tab bar
// when pushed.
class MenuPageViewController : public WebPageViewController {
public:
    MenuPageViewController(std::string titleStr, std::string address,
                           kit::Color background = Palette::screenBackground());

    const std::string& titleStr() const { return titleStr_; }

private:
    std::string titleStr_;
};
