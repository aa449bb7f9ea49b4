/*
 * On load, colours the page, adds the titled header and builds the content; a tab root hides its
 * back button instead of binding it. Both push and leftItemClick do nothing when the screen has no
 * navigation stack.
 */
#include "ui/HeaderedViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"

void HeaderedViewController::viewDidLoad() {
    view()->setBackgroundColor(headerSettings_.background);
    header_ = ScreenHeader::create(headerSettings_.title);
    if (headerSettings_.tabRoot)
        header_->backButton()->setHidden(true);
    else
        header_->backButton()->onTap =
            kit::weakAction(weakAs<HeaderedViewController>(), &HeaderedViewController::leftItemClick);
    view()->addSubview(header_);
    buildContent();
}

void HeaderedViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popViewController(true);
}

void HeaderedViewController::push(std::shared_ptr<kit::ViewController> screen) {
    if (auto stack = navigationController()) stack->pushViewController(std::move(screen), true);
}
