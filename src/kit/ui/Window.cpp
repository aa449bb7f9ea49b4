#include "kit/ui/Window.h"

#include <utility>

#include "kit/ui/Application.h"
#include "kit/ui/Picker.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/ScrollView.h"

#include <cmath>

namespace kit {
namespace {

// Beyond this many apart, changed rectangles are merged into one.
constexpr size_t kMostInvalidRects = 8;

}  // namespace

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

void Window::invalidate(Rect rect) {
    rect = rect.intersection(bounds());
    if (rect.isEmpty()) return;
    ++changes_;
    // A rectangle that meets others absorbs them, so that no area is painted twice.
    for (auto it = invalid_.begin(); it != invalid_.end();) {
        if (it->intersects(rect)) {
            rect = rect.united(*it);
            it = invalid_.erase(it);
            it = invalid_.begin();  // the grown rectangle may now meet earlier ones
        } else {
            ++it;
        }
    }
    invalid_.push_back(rect);
    if (invalid_.size() > kMostInvalidRects) {
        Rect all;
        for (const Rect& r : invalid_) all = all.united(r);
        invalid_ = {all};
    }
}

std::vector<Rect> Window::takeInvalidRects() { return std::exchange(invalid_, {}); }

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

bool Window::sendTap(Point point) {
    auto keep = shared_from_this();
    for (auto view = hitTest(point); view; view = view->superview())
        if (view->handleTap(view->convertPointFrom(point, nullptr))) return true;
    return false;
}

std::shared_ptr<Picker> Window::pickerAt(Point point) {
    for (auto view = hitTest(point); view; view = view->superview()) {
        if (auto picker = std::dynamic_pointer_cast<Picker>(view)) return picker;
        if (std::dynamic_pointer_cast<ScrollView>(view)) return nullptr;
    }
    return nullptr;
}

std::shared_ptr<ScrollView> Window::scrollViewAt(Point point, bool vertical) {
    for (auto view = hitTest(point); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view);
        if (!scroll || !scroll->isScrollEnabled()) continue;
        Point low = scroll->minContentOffset(), high = scroll->maxContentOffset();
        if (vertical ? (high.y > low.y || scroll->alwaysBounceVertical() || scroll->refreshHeader()) : high.x > low.x)
            return scroll;
    }
    return nullptr;
}

bool Window::sendDrag(Point start, Point delta) {
    auto keep = shared_from_this();
    if (auto picker = pickerAt(start)) {
        picker->userDrag(picker->convertPointFrom(start, nullptr), delta.y);
        return true;
    }
    auto scroll = scrollViewAt(start, std::abs(delta.y) >= std::abs(delta.x));
    if (!scroll) return false;
    scroll->userDrag(delta);
    return true;
}

std::vector<std::shared_ptr<View>> Window::overlays() const {
    std::vector<std::shared_ptr<View>> result;
    auto rootView = root_ && root_->isViewLoaded() ? root_->view() : nullptr;
    for (auto& v : subviews())
        if (v != rootView) result.push_back(v);
    return result;
}

}  // namespace kit
