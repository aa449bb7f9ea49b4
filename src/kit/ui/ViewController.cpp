/*
 * Makes each screen's view on first use and steps screens through appearing and disappearing.
 * beginAppearance calls the will-hook and endAppearance calls the did-hook, and each then repeats
 * for shownChildren(). Presenting and dismissing run both screens' begin steps before either end
 * step, so both will-hooks come before any did-hook. presented_ owns the modal screen, and
 * presenting_ points back to its presenter weakly.
 */
#include "kit/ui/ViewController.h"

#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"

namespace kit {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        loadView();
        // A loadView override that sets no view still gets a plain view over the screen's bounds,
        // so viewDidLoad never sees a null view_.
        if (!view_) view_ = View::create(Screen::main().bounds());
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    view_ = View::create(Screen::main().bounds());
    view_->setBackgroundColor(Color::white());
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

void ViewController::adoptChild(ViewController& child) { child.parent_ = weak_from_this(); }

void ViewController::releaseChild(ViewController& child) {
    // The link is cleared only when this container is still the child's parent, so a child already
    // adopted by another container keeps its new parent.
    if (child.parent_.lock().get() == this) child.parent_.reset();
}

void ViewController::showOnlyChild(const std::shared_ptr<ViewController>& shown,
                                   const std::vector<std::shared_ptr<ViewController>>& children,
                                   const std::shared_ptr<View>& bar) {
    for (auto& c : children)
        if (c != shown && c->isViewLoaded()) c->view()->removeFromSuperview();
    if (shown) {
        auto& content = shown->view();
        content->setFrame(view_->bounds());
        // Index 0 puts the content beneath everything else in this view, and the bar added
        // afterwards lands above it.
        view_->insertSubview(content, 0);
    }
    view_->addSubview(bar);
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    // Repeated calls in the same direction do nothing, so a screen never gets viewWillAppear twice
    // in a row.
    if (appearing && isVisible()) return;
    if (!appearing && !isVisible()) return;
    // Holds the screen alive while its hooks and its children's run, since a hook may drop the
    // last outside owner.
    auto keep = shared_from_this();
    animated_ = animated;
    view();
    appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (auto& child : shownChildren()) child->beginAppearance(appearing, animated);
}

void ViewController::endAppearance() {
    if (appearance_ != Appearance::Appearing && appearance_ != Appearance::Disappearing) return;
    auto keep = shared_from_this();
    bool appearing = appearance_ == Appearance::Appearing;
    appearance_ = appearing ? Appearance::Appeared : Appearance::Disappeared;
    if (appearing)
        viewDidAppear(animated_);
    else
        viewDidDisappear(animated_);
    for (auto& child : shownChildren()) child->endAppearance();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    // A null controller, an existing presented screen or no key window makes this return without
    // running completion.
    if (!controller || presented_) return;
    auto window = Application::shared().keyWindow();
    if (!window) return;
    auto keep = shared_from_this();
    presented_ = controller;
    controller->presenting_ = weak_from_this();
    auto& covered = controller->view();
    covered->setFrame(window->bounds());
    beginAppearance(false, animated);
    controller->beginAppearance(true, animated);
    window->addSubview(covered);
    endAppearance();
    controller->endAppearance();
    if (completion) completion();
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    if (!presented_) {
        // With nothing presented, the request goes to the presenter so that it dismisses this
        // screen; with no live presenter nothing happens and completion is dropped.
        if (auto presenter = presenting_.lock()) presenter->dismissViewController(animated, std::move(completion));
        return;
    }
    auto keep = shared_from_this();
    auto leaving = std::move(presented_);
    presented_.reset();
    leaving->beginAppearance(false, animated);
    beginAppearance(true, animated);
    if (leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
    leaving->endAppearance();
    endAppearance();
    leaving->presenting_.reset();
    if (completion) completion();
}

}  // namespace kit
