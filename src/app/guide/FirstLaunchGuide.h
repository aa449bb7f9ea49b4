#pragma once

#include "app/MainTabBarController.h"

// Shows the guide over the tab shell the first time full mode is configured (`fristOpenApp`),
// and removes it when the user taps its last page.
class FirstLaunchGuide {
public:
    FirstLaunchGuide() = delete;

    // Makes `tabs.showGuidePage` show the guide over `tabs`.
    static void attach(MainTabBarController& tabs);
    static void showGuidePage(MainTabBarController& tabs);
};
