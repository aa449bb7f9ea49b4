#include "kit/ui/Window.h"

#include "kit/ui/Application.h"
#include "kit/ui/Screen.h"

namespace kit {

Window::Window(Rect frame) : View(frame) { setBackgroundColor(Color::white()); }

std::shared_ptr<Window> Window::create() { return std::make_shared<Window>(Screen::main().bounds()); }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    auto old = root_;
    if (old == controller) return;
    if (old && visible_) old->beginAppearance(false, false);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    root_ = std::move(controller);
    if (root_) {
        auto& content = root_->view();
        content->setFrame(bounds());
        insertSubview(content, 0);
        if (visible_) root_->beginAppearance(true, false);
    }
    if (old && visible_) old->endAppearance();
    if (root_ && visible_) root_->endAppearance();
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(shared_from_this()));
    if (visible_) return;
    visible_ = true;
    setHidden(false);
    if (root_) {
        root_->beginAppearance(true, false);
        root_->endAppearance();
    }
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

bool Window::sendTap(Point point) {
    auto keep = shared_from_this();
    for (auto view = hitTest(point); view; view = view->superview())
        if (view->handleTap(view->convertPointFrom(point, nullptr))) return true;
    return false;
}

std::vector<std::shared_ptr<View>> Window::overlays() const {
    std::vector<std::shared_ptr<View>> result;
    auto rootView = root_ && root_->isViewLoaded() ? root_->view() : nullptr;
    for (auto& v : subviews())
        if (v != rootView) result.push_back(v);
    return result;
}

}  // namespace kit
