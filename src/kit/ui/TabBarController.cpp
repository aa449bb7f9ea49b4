/*
 * Shows one child controller at a time above a tab bar that is created when first needed.
 * setViewControllers re-parents the children and rebuilds the bar items. Their taps come back
 * through a weak reference to setSelectedIndex, and the selection is kept in range.
 * setSelectedIndex swaps children, with appearance calls when visible. The bar's frame comes from
 * the main screen, just below its bottom edge when hidden, and item images and badges go straight
 * to the bar's buttons.
 */
#include "kit/ui/TabBarController.h"

#include "kit/ui/Screen.h"

#include <algorithm>

namespace kit {

TabBarController::TabBarController() = default;

std::shared_ptr<TabBarController> TabBarController::create() { return std::make_shared<TabBarController>(); }

const std::shared_ptr<TabBar>& TabBarController::tabBar() {
    // Anything that may run before the bar exists goes through here; badgeValue instead treats a
    // missing bar as having no badge.
    if (!bar_) bar_ = std::make_shared<TabBar>(barFrame(barHidden_));
    return bar_;
}

Rect TabBarController::barFrame(bool hidden) const {
    Rect screen = Screen::main().bounds();
    // When hidden, the bar's top sits at the screen's bottom: a height of 667 gives y 667 hidden
    // and 618 shown.
    return {0, hidden ? screen.height : screen.height - TabBar::height, screen.width, TabBar::height};
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    for (auto& c : tabs_) releaseChild(*c);
    tabs_ = std::move(controllers);
    for (auto& c : tabs_) adoptChild(*c);
    // Weak, so the callbacks held by the bar don't keep this controller alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    tabBar()->setItemCount(static_cast<int>(tabs_.size()), [weak](int index) {
        if (auto self = std::static_pointer_cast<TabBarController>(weak.lock())) {
            self->setSelectedIndex(index);
            if (self->onTabSelected) self->onTabSelected(index);
        }
    });
    // Keeps the old selection if that tab still exists, else the last tab: selection 4 with 3 tabs
    // becomes 2, and no tabs gives 0.
    selected_ = tabs_.empty() ? 0 : std::min(selected_, static_cast<int>(tabs_.size()) - 1);
    bar_->setSelectedIndex(selected_);
    if (isViewLoaded()) showSelected();
}

void TabBarController::setTabNames(std::vector<std::string> names) { names_ = std::move(names); }

int TabBarController::indexOfTab(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    // The first match wins; -1 when the name is absent.
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(tabs_.size())) return nullptr;
    return tabs_[static_cast<size_t>(selected_)];
}

void TabBarController::setSelectedIndex(int index) {
    // An index out of range or already selected does nothing, so no callbacks or appearance calls
    // run.
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
    auto keep = shared_from_this();
    auto from = selectedViewController();
    selected_ = index;
    tabBar()->setSelectedIndex(index);
    // Before the view loads, only the index and the bar change; loadView shows the child later.
    if (!isViewLoaded()) return;
    auto to = selectedViewController();
    // Asks for the new child's view before any appearance call.
    to->view();
    bool shown = isVisible();
    // Appearance calls run only when on screen: both begin, then the swap, then both end.
    if (shown) from->beginAppearance(false, false);
    if (shown) to->beginAppearance(true, false);
    showSelected();
    if (shown) from->endAppearance();
    if (shown) to->endAppearance();
}

void TabBarController::loadView() {
    ViewController::loadView();
    showSelected();
}

void TabBarController::showSelected() { showOnlyChild(selectedViewController(), tabs_, tabBar()); }

std::vector<std::shared_ptr<ViewController>> TabBarController::shownChildren() const {
    if (auto c = selectedViewController()) return {c};
    return {};
}

void TabBarController::setItemImages(int index, std::string image, std::string selectedImage) {
    if (auto item = tabBar()->item(index)) {
        item->image = std::move(image);
        item->selectedImage = std::move(selectedImage);
        item->setNeedsDisplay();
    }
}

void TabBarController::setItemBackgroundImages(int index, std::string image, std::string selectedImage) {
    if (auto item = tabBar()->item(index)) {
        item->backgroundImage = std::move(image);
        item->selectedBackgroundImage = std::move(selectedImage);
        item->setNeedsDisplay();
    }
}

void TabBarController::setBadgeValue(int index, std::string badge) {
    if (auto item = tabBar()->item(index)) item->setBadgeValue(std::move(badge));
}

std::string TabBarController::badgeValue(int index) const {
    if (!bar_) return {};
    auto item = bar_->item(index);
    return item ? item->badgeValue() : std::string();
}

void TabBarController::setTabBarHidden(bool hidden, bool animated) {
    auto keep = shared_from_this();
    // Runs before any change, while the old state still holds.
    if (willSetTabBarHidden) willSetTabBarHidden(hidden);
    barHidden_ = hidden;
    auto& bar = tabBar();
    Rect target = barFrame(hidden);
    if (!animated) {
        bar->setFrame(target);
        bar->setHidden(hidden);
        return;
    }
    // A bar being shown is unhidden before it slides in; a bar being hidden stays visible until
    // its slide ends.
    if (!hidden) bar->setHidden(false);
    std::weak_ptr<TabBar> weakBar = bar;
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    View::animate(
        0.3, [&] { bar->setFrame(target); },
        [weakBar, weakSelf] {
            auto self = std::static_pointer_cast<TabBarController>(weakSelf.lock());
            auto b = weakBar.lock();
            // Hides the bar only if no later call showed it again, and only while both the
            // controller and the bar still exist.
            if (self && b && self->barHidden_) b->setHidden(true);
        });
}

}  // namespace kit
