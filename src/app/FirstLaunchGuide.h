#pragma once

#include "app/CNScrollView.h"
#include "app/MainTabBarController.h"

#include <memory>

// Shows the guide over the tab shell the first time full mode is configured (`fristOpenApp`),
// and removes it when the user taps its last page.
class FirstLaunchGuide : public CNScrollViewDelegate, public std::enable_shared_from_this<FirstLaunchGuide> {
public:
    // Makes `tabs.showGuidePage` show the guide; the tab shell keeps the guide keeper alive.
    static void attach(MainTabBarController& tabs);

    void showGuidePage();
    void clickLastItem(CNScrollView& guide) override;

private:
    std::weak_ptr<MainTabBarController> tabs_;
};
