/*
 * Shows the four-page first-launch guide over the tab shell once per store, driven by the shell's
 * `showGuidePage` hook. It removes the guide when the user taps its last page.
 */
#include "app/FirstLaunchGuide.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Screen.h"

void FirstLaunchGuide::attach(MainTabBarController& tabs) {
    // The keeper lives only in the closure stored in the shell, and it points back weakly, so the
    // two never keep each other alive. `shared_from_this` needs `tabs` to be held by a shared_ptr
    // already.
    auto guide = std::make_shared<FirstLaunchGuide>();
    guide->tabs_ = std::static_pointer_cast<MainTabBarController>(tabs.shared_from_this());
    tabs.showGuidePage = [guide] { guide->showGuidePage(); };
}

void FirstLaunchGuide::showGuidePage() {
    auto& defaults = kit::UserDefaults::standard();
    // The flag is set before the guide is built, so a second notification never shows it twice,
    // even while the first is still on screen.
    if (defaults.string("fristOpenApp") == "1") return;
    auto tabs = tabs_.lock();
    if (!tabs) return;
    defaults.set("fristOpenApp", "1");
    defaults.synchronize();
    const kit::Rect screen = kit::Screen::main().bounds();
    // A 480-point-high screen gets "start2_1" to "start2_4", and any other height gets "start1" to
    // "start4".
    const char* prefix = screen.height == 480 ? "start2_" : "start";
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) names.push_back(prefix + std::to_string(i));
    auto guide = CNScrollView::create(screen);
    guide->delegate = shared_from_this();
    guide->setBackgroundColor(kit::Color::white());
    guide->setDataList(std::move(names));
    tabs->view()->addSubview(guide);
}

void FirstLaunchGuide::clickLastItem(CNScrollView& guide) { guide.removeFromSuperview(); }
