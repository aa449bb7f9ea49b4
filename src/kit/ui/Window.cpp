/*
 * Keeps the window's record of what changed on screen and routes finger input to the views under
 * it. invalidate and moveContent feed mark, which clips to the bounds and merges overlapping
 * rectangles into a short list. A shell then takes either plain rectangles (takeInvalidRects,
 * where each kept move becomes a full repaint) or the moves together with the rectangles
 * (takeChanges). Taps and drags start from hitTest and walk up through superviews. The root
 * controller's view sits at index 0, below everything else, which is what overlays relies on.
 */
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

// The old screen begins disappearing before its view leaves, and the new view goes in at index 0
// so it stays below any overlays. Both appearances end only after the swap, the old one first.
// Passing the current controller again does nothing.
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

// The key window is set on every call, but the root screen appears only the first time the window
// becomes visible.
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
    // Only rectangles touching the window are counted; mark clips and drops the rest itself.
    if (rect.intersects(bounds())) ++changes_;
    mark(rect);
}

void Window::mark(Rect rect) {
    // Clipping first keeps off-window area from growing the merged rectangles.
    rect = rect.intersection(bounds());
    if (rect.isEmpty()) return;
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
    // For example, nine rectangles apart collapse into their one bounding rectangle, which may
    // repaint unchanged area but keeps the list short.
    if (invalid_.size() > kMostInvalidRects) {
        Rect all;
        for (const Rect& r : invalid_) all = all.united(r);
        invalid_ = {all};
    }
}

bool Window::moveContent(const View& view, Point from, Point to) {
    // Shift is from minus to: an offset going from y 0 to y 40 gives shift.y -40, so the pixels
    // move up 40 and a 40-high strip at the bottom comes into view.
    const Point shift{from.x - to.x, from.y - to.y};
    const auto area = copyableArea(view);
    // No copy is possible without a copyable area, or when the shift is as large as the area,
    // because the moved area would then miss the old one.
    if (!area || !area->offsetBy(shift.x, shift.y).intersects(*area)) return false;
    // A copy must not read pixels another move of this frame left stale on its area's edges.
    for (const ContentMove& move : moves_)
        if (move.area != *area && move.area.intersects(*area)) return false;
    // What was marked and not painted yet is stale where the copy takes it too.
    std::vector<Rect> carried;
    for (const Rect& r : invalid_) {
        // For example, with shift.y -40, a pending rectangle spanning y 100 to 120 becomes y 60 to
        // 80, where its stale pixels will land.
        Rect moved = r.intersection(*area).offsetBy(shift.x, shift.y).intersection(*area);
        if (!moved.isEmpty()) carried.push_back(moved);
    }
    // Marking waits until the loop ends because mark rewrites invalid_, which would break the
    // loop's iteration. These rectangles are not counted as changes.
    for (const Rect& r : carried) mark(r);
    // What comes into view.
    if (shift.y > 0) invalidate({area->x, area->y, area->width, shift.y});
    if (shift.y < 0) invalidate({area->x, area->maxY() + shift.y, area->width, -shift.y});
    if (shift.x > 0) invalidate({area->x, area->y, shift.x, area->height});
    if (shift.x < 0) invalidate({area->maxX() + shift.x, area->y, -shift.x, area->height});
    // Consecutive moves of the same view over the same area fold into one, keeping the first from
    // and the latest to, so the shell copies once by the total shift.
    if (!moves_.empty() && moves_.back().area == *area && moves_.back().view.lock().get() == &view)
        moves_.back().to = to;
    else
        moves_.push_back({*area, from, to, view.shared_from_this()});
    return true;
}

std::vector<Rect> Window::takeInvalidRects() {
    // Without copying, a moved area is painted again whole.
    for (const ContentMove& move : std::exchange(moves_, {})) mark(move.area);
    return std::exchange(invalid_, {});
}

// Unlike takeInvalidRects, moved areas are not marked here: the shell must copy the moves before
// painting the rectangles.
Window::Changes Window::takeChanges() { return {std::exchange(moves_, {}), std::exchange(invalid_, {})}; }

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

bool Window::sendTap(Point point) {
    // Holds the window alive while handlers run, since a handler may remove it.
    auto keep = shared_from_this();
    for (auto view = hitTest(point); view; view = view->superview())
        if (view->handleTap(view->convertPointFrom(point, nullptr))) return true;
    return false;
}

std::shared_ptr<Picker> Window::pickerAt(Point point) {
    for (auto view = hitTest(point); view; view = view->superview()) {
        if (auto picker = std::dynamic_pointer_cast<Picker>(view)) return picker;
        // A scroll view met first, walking up, keeps a picker above it from taking the drag.
        if (std::dynamic_pointer_cast<ScrollView>(view)) return nullptr;
    }
    return nullptr;
}

std::shared_ptr<ScrollView> Window::scrollViewAt(Point point, bool vertical) {
    for (auto view = hitTest(point); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view);
        // A disabled scroll view is passed over, so an enabled ancestor can still take the drag.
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
        // A picker spins with the vertical part of the drag alone.
        picker->userDrag(picker->convertPointFrom(start, nullptr), delta.y);
        return true;
    }
    // Ties go vertical: a delta of (3, -3) looks for a vertical scroller.
    auto scroll = scrollViewAt(start, std::abs(delta.y) >= std::abs(delta.x));
    if (!scroll) return false;
    scroll->userDrag(delta);
    return true;
}

std::vector<std::shared_ptr<View>> Window::overlays() const {
    std::vector<std::shared_ptr<View>> result;
    // With no loaded root view, every subview counts as an overlay.
    auto rootView = root_ && root_->isViewLoaded() ? root_->view() : nullptr;
    for (auto& v : subviews())
        if (v != rootView) result.push_back(v);
    return result;
}

}  // namespace kit
