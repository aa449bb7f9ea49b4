#pragma once

#include "ui/WebPageViewController.h"

#include <string>

// A web page the user centre's menu opens, titled with the menu item's title. It covers the
// tab bar while it is shown and brings it back when it is left.
class MenuPageViewController : public WebPageViewController {
public:
    MenuPageViewController(std::string titleStr, std::string address,
                           kit::Color background = Palette::screenBackground());

    const std::string& titleStr() const { return titleStr_; }
    void leftItemClick() override;

protected:
    void viewWillAppear(bool animated) override;

private:
    std::string titleStr_;
};
