#pragma once

#include "usercenter/MenuPageViewController.h"

#include <memory>
#include <string>

// The activity page: the configured address (`userCenterActivity`), escaped where it must be
// (Chinese characters, spaces) while escapes it already holds stay as they are.
class ActivityWebViewController : public MenuPageViewController {
public:
    explicit ActivityWebViewController(std::string titleStr);
    static std::shared_ptr<ActivityWebViewController> create(std::string titleStr);
};
