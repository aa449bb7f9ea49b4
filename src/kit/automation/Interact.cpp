/*
 * Simulates a person's input for tests: taps, typing into text inputs, drags on scroll views and
 * moving the manual clock. tap first checks that the view is visible and that its ancestors accept
 * touches. Inside a window it sends the tap at the view's centre through the window's hit testing.
 * Outside a window it offers the tap to the view and then to each ancestor in turn. The text
 * helpers focus the field before editing, and the pull gestures size their drag to pass the header
 * or footer by 10 points.
 */
#include "kit/automation/Interact.h"

#include "kit/automation/Find.h"
#include "kit/foundation/Clock.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Window.h"

namespace kit::test {
namespace {

// Checks ancestors only, starting at the superview; the view itself is judged later, by hit
// testing in a window or by the interaction check in the windowless loop.
bool acceptsTouchesInTree(const View& view) {
    for (auto v = view.superview(); v; v = v->superview())
        if (!v->isUserInteractionEnabled()) return false;
    return true;
}

bool related(const View& a, const View& b) { return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a); }

}  // namespace

bool tap(const std::shared_ptr<View>& view) {
    if (!view || !view->isVisibleInTree() || !acceptsTouchesInTree(*view)) return false;
    Rect local = view->bounds();
    Point middle{local.midX(), local.midY()};
    if (auto window = view->window()) {
        // Converting to window coordinates (nullptr target) lets the point be checked against the
        // window's bounds, so a view scrolled or laid out off screen is refused.
        Point point = view->convertPoint(middle, nullptr);
        if (!window->bounds().contains(point)) return false;
        auto hit = window->hitTest(point);
        // The touch lands on the view, on something inside it, or passes through it (labels and
        // pictures refuse touches) to the view holding it; anything else covers it.
        if (!hit || !related(*hit, *view)) return false;
        return window->sendTap(point);
    }
    // With no window there is no hit test, so the tap goes to the view first, then to each
    // ancestor that takes touches, until one handles it; the centre is converted through window
    // space into each receiver's own coordinates.
    for (auto v = view; v; v = v->superview()) {
        if (!v->isUserInteractionEnabled()) continue;
        if (v->handleTap(v->convertPointFrom(view->convertPoint(middle, nullptr), nullptr))) return true;
    }
    return false;
}

bool tapText(const std::shared_ptr<View>& root, std::string_view text) { return tap(findText(root, text)); }

bool type(const std::shared_ptr<TextInput>& field, const std::string& text) {
    if (!field || !field->isEnabled()) return false;
    // Focusing first matches what a tap on the field would do; a field that refuses focus gets no
    // text.
    if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    return field->insertText(text);
}

bool deleteBackward(const std::shared_ptr<TextInput>& field) {
    if (!field || !field->isEnabled()) return false;
    if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    return field->deleteBackward();
}

void pressReturn(const std::shared_ptr<TextInput>& field) {
    if (field && field->isFirstResponder()) field->pressReturn();
}

void scroll(const std::shared_ptr<ScrollView>& scrollView, double distance) {
    // Dragging content up is a negative y translation: scroll(sv, 100) drags by (0, -100).
    if (scrollView) scrollView->userDrag({0, -distance});
}

void pullToRefresh(const std::shared_ptr<ScrollView>& scrollView) {
    if (!scrollView) return;
    // With the content resting at its top and a header height h, the drag is h + 10 points down;
    // any offset already below the minimum is added.
    double past = scrollView->contentOffset().y - scrollView->minContentOffset().y + RefreshHeader::height + 10;
    scrollView->userDrag({0, past});
}

void pullUp(const std::shared_ptr<ScrollView>& scrollView) {
    if (!scrollView) return;
    // The distance to the bottom, plus the footer, plus 10, negated to drag upward: max offset
    // 500, offset 200 and a footer height of 50 give a drag of (0, -360).
    double beyond = scrollView->maxContentOffset().y - scrollView->contentOffset().y + LoadMoreFooter::height + 10;
    scrollView->userDrag({0, -beyond});
}

void advance(double seconds) { Clock::advance(seconds); }

}  // namespace kit::test
