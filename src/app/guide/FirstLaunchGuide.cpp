/*
 * Shows the four-picture guide only once. The first call stores the flag in user defaults and adds
 * a guide over the tab shell's view, and every later call returns at once. attach must run first,
 * so that the shell's showGuidePage hook leads here.
 */
#include "app/guide/FirstLaunchGuide.h"

#include "app/guide/CNScrollView.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

#include <memory>

void FirstLaunchGuide::attach(MainTabBarController& tabs) {
    // The hook lives in the tab shell, so it holds the shell weakly.
    tabs.showGuidePage = kit::weakAction(tabs.weakAs<MainTabBarController>(), &FirstLaunchGuide::showGuidePage);
}

void FirstLaunchGuide::showGuidePage(MainTabBarController& tabs) {
    auto& defaults = kit::UserDefaults::standard();
    // The flag is stored before the guide appears, so a launch that ends mid-guide does not show
    // it again.
    if (defaults.string("fristOpenApp") == "1") return;
    defaults.set("fristOpenApp", "1");
    defaults.synchronize();
    const kit::Rect screen = kit::Screen::main().bounds();
    // A 480-tall screen uses "start2_1" to "start2_4"; every other screen uses "start1" to
    // "start4".
    const char* prefix = screen.height == 480 ? "start2_" : "start";
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) names.push_back(prefix + std::to_string(i));
    auto guide = CNScrollView::create(screen);
    // The guide is held weakly, so this callback does not keep the guide alive by itself.
    guide->onLastItem = kit::weakAction(guide, &kit::View::removeFromSuperview);
    guide->setBackgroundColor(kit::Color::white());
    guide->setDataList(std::move(names));
    tabs.view()->addSubview(guide);
}
