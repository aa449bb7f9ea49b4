/*
 * NavigationController shows only the top of its stack. Each push, pop or replacement goes through
 * transition(), which loads the incoming screen and sends will-appear calls before showTop() swaps
 * the views and did-appear calls after. The tab bar is updated between these calls. The stack
 * adopts screens as children when they arrive. It releases them only after their transition, so
 * the appearance calls reach them while they are still children. Nothing is shown until
 * loadView(), which adopts any screens not yet adopted.
 */
#include "kit/ui/NavigationController.h"

#include <algorithm>
#include <utility>

#include "kit/ui/TabBarController.h"

namespace kit {

NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    if (root) stack_.push_back(std::move(root));
}

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
    auto nav = std::make_shared<NavigationController>(std::move(root));
    // adoptChild() is called here after the shared controller exists, not in the constructor.
    // adopted_ keeps loadView() from adopting them a second time.
    for (auto& c : nav->stack_) nav->adoptChild(*c);
    nav->adopted_ = true;
    return nav;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::loadView() {
    ViewController::loadView();
    // The bar takes the width of the loaded view, and it starts hidden if setNavigationBarHidden()
    // came first.
    bar_ = std::make_shared<NavigationBar>(Rect{0, 0, view()->frame().width, NavigationBar::height});
    bar_->setHidden(barHidden_);
    if (!adopted_) {
        for (auto& c : stack_) adoptChild(*c);
        adopted_ = true;
    }
    showTop();
}

void NavigationController::showTop() {
    auto top = topViewController();
    showOnlyChild(top, stack_, bar_);
    // The title is read after showTop(), which has loaded the top's view.
    if (top) bar_->titleLabel()->setText(top->title());  // once its view has loaded and named it
}

std::vector<std::shared_ptr<ViewController>> NavigationController::shownChildren() const {
    if (auto top = topViewController()) return {top};
    return {};
}

void NavigationController::transition(const std::shared_ptr<ViewController>& from, bool animated) {
    auto to = topViewController();
    // Before the view loads, only the stack changes. loadView() shows its top later.
    if (!isViewLoaded()) return;  // shown screens are chosen when the stack's view loads
    to->view();                   // the coming screen loads before the leaving one is told
    bool shown = isVisible();
    // A screen that stays lower in the stack is left to showOnlyChild(). Only a screen that left
    // the stack is removed here.
    const bool fromStays = from && std::find(stack_.begin(), stack_.end(), from) != stack_.end();
    if (shown && from) from->beginAppearance(false, animated);
    if (shown) updateTabBar(animated);
    if (shown) to->beginAppearance(true, animated);
    showTop();
    // A popped screen is no longer in the stack, so showTop does not take its view away.
    if (from && from != to && from->isViewLoaded() && !fromStays) from->view()->removeFromSuperview();
    // The did-appear calls come last, after the views have been swapped.
    if (shown && from) from->endAppearance();
    if (shown) to->endAppearance();
}

void NavigationController::viewWillAppear(bool) {
    // The stack comes on screen by a tab switch (or the window's first show): the bar slides to
    // what this stack wants, as it does on a push.
    updateTabBar(true);
}

void NavigationController::updateTabBar(bool animated) {
    auto tabs = tabBarController();
    if (!tabs) return;
    // Only screens above the root count. For a stack [A, B, C] where only C hides the bar, it is
    // hidden, and popping C shows it again.
    const bool hidden = stack_.size() > 1 && std::any_of(stack_.begin() + 1, stack_.end(),
                                                         [](auto& c) { return c->hidesBottomBarWhenPushed(); });
    if (hidden != tabs->isTabBarHidden()) tabs->setTabBarHidden(hidden, animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
    // A null screen, or one already in the stack, is ignored.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    // Keeps the controller alive while the transition calls out to the screens.
    auto keep = shared_from_this();
    auto from = topViewController();
    adoptChild(*controller);
    stack_.push_back(std::move(controller));
    transition(from, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (stack_.size() < 2) return nullptr;
    auto keep = shared_from_this();
    auto from = stack_.back();
    stack_.pop_back();
    transition(from, animated);
    // The screen is released after transition(), so its disappearance calls still reach it as a
    // child.
    releaseChild(*from);
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(*stack_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(const ViewController& target,
                                                                                       bool animated) {
    auto found = std::find_if(stack_.begin(), stack_.end(), [&](auto& c) { return c.get() == &target; });
    // If the target is missing or already on top, nothing is popped.
    if (found == stack_.end() || found + 1 == stack_.end()) return {};
    auto keep = shared_from_this();
    auto from = stack_.back();
    // The popped screens are copied out before the erase, so they survive until they are released.
    std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack_.end());
    stack_.erase(found + 1, stack_.end());
    transition(from, animated);
    for (auto& c : popped) releaseChild(*c);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    // Nulls are dropped first, so an all-null list changes nothing.
    std::erase(controllers, nullptr);
    if (controllers.empty()) return;
    auto keep = shared_from_this();
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> left;
    for (auto& c : stack_)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) left.push_back(c);
    stack_ = std::move(controllers);
    for (auto& c : stack_) adoptChild(*c);
    // Only a new top needs a transition. With the same top, only the tab bar may need to change.
    if (from != topViewController())
        transition(from, animated);
    else if (isVisible())
        updateTabBar(animated);  // the same top over other screens may want the bar otherwise
    for (auto& c : left) releaseChild(*c);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    // The animated flag is ignored. The stored state is applied to the bar when loadView() creates
    // it.
    barHidden_ = hidden;
    if (bar_) bar_->setHidden(hidden);
}

}  // namespace kit
