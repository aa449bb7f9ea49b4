/*
 * A node of the view tree that owns its subviews through shared pointers and points to its parent
 * through a raw pointer. It keeps model values for frame, transform, alpha, background colour and
 * scroll origin; presentation getters blend them with the view's animation records from the
 * Animator. Changing a drawn value marks the area it covers through setNeedsDisplay, which carries
 * the rectangle up to the window; a root that is not a Window marks nothing. Adding and removing
 * subviews tell the subtree when it joins or leaves a window.
 */
#include "kit/ui/View.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/Clock.h"
#include "kit/ui/Animator.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Window.h"

namespace kit {

using Property = AnimationRecord::Property;

namespace {

// Views this transparent are not drawn (nor hit by touches).
constexpr double kInvisibleAlpha = 0.01;

// Stores a new value of an animatable property `view` draws (an animation block in progress
// notes where it starts from) and asks for a repaint; an unchanged value does nothing.
template <class Value>
void changeAnimatable(View& view, Property property, Value& stored, const Value& value) {
    // An unchanged value returns before the Animator is told, so no animation starts from a value
    // equal to its end.
    if (value == stored) return;
    // The Animator is told before the store, while the old value can still be read as the start.
    Animator::willChange(view, property);
    stored = value;
    view.setNeedsDisplay();
}

}  // namespace

View::View(Rect frame) : frame_(frame) {}

View::~View() {
    // Children outliving this view are left without a parent instead of pointing at a destroyed
    // one.
    for (auto& sub : subviews_) sub->parent_ = nullptr;
}

void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    // Marked before and after the change, so both the area left and the area taken are repainted.
    setNeedsDisplay();  // where it was
    Animator::willChange(*this, Property::Frame);
    bool resized = frame.size() != frame_.size();
    frame_ = frame;
    // Only a change of size lays out subviews again; a move alone does not.
    if (resized) layoutSubviews();
    setNeedsDisplay();
}

void View::setCenter(Point c) {
    setFrame({c.x - frame_.width / 2, c.y - frame_.height / 2, frame_.width, frame_.height});
}

void View::setTransform(const Transform& transform) {
    changeAnimatable(*this, Property::Transform, transform_, transform);
}

void View::setBackgroundColor(Color color) {
    changeAnimatable(*this, Property::BackgroundColor, backgroundColor_, color);
}

// Alpha is kept within 0 and 1 before comparing, so an out-of-range value equal to a bound after
// clamping does nothing.
void View::setAlpha(double alpha) { changeAnimatable(*this, Property::Alpha, alpha_, std::clamp(alpha, 0.0, 1.0)); }

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    setNeedsDisplay();
}

void View::setBorder(double width, Color color) {
    borderWidth_ = width;
    borderColor_ = color;
    setNeedsDisplay();
}

void View::setBoundsOrigin(Point origin) {
    if (origin == boundsOrigin_) return;
    Animator::willChange(*this, Property::BoundsOrigin);
    const Point from = boundsOrigin_;
    boundsOrigin_ = origin;
    // Told before the layout the new offset brings, which marks changes where the move leaves them.
    const auto shown = window();
    // When the window moves the drawn content itself, no full repaint of the view is asked for.
    const bool moved = shown && shown->moveContent(*this, from, origin);
    boundsOriginChanged();
    if (!moved) setNeedsDisplay();
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth-first: this view, then each subview's subtree in order, so the first match in that
    // order is returned.
    if (tag_ == tag) return shared_from_this();
    for (auto& sub : subviews_)
        if (auto found = sub->viewWithTag(tag)) return found;
    return nullptr;
}

void View::addSubview(const std::shared_ptr<View>& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
    // Adding itself or one of its ancestors would make a cycle, so such calls do nothing.
    if (!view || view.get() == this || isDescendantOf(*view)) return;
    auto keep = view;  // the old parent may hold the only other reference
    auto oldParent = view->superview();
    // Taken before the detach, so the window hooks run only when joining or leaving a window
    // actually happens.
    bool wasInWindow = view->window() != nullptr;
    if (oldParent) oldParent->detachChild(*view);
    // An index past the end appends.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->parent_ = this;
    didAddSubview(*view);
    if (wasInWindow != (view->window() != nullptr)) view->notifyMovedToWindow();
    view->setNeedsDisplay();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    // Only a direct subview is moved; any other view is ignored.
    auto found = std::find(subviews_.begin(), subviews_.end(), view);
    if (found == subviews_.end()) return;
    subviews_.erase(found);
    subviews_.push_back(view);
    view->setNeedsDisplay();
}

void View::detachChild(View& child) {
    // The hook runs while the child is still in the list.
    willRemoveSubview(child);
    auto found = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == &child; });
    if (found != subviews_.end()) subviews_.erase(found);
    child.parent_ = nullptr;
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // The parent may hold the last reference; without `keep` the view could be destroyed during
    // the detach.
    auto keep = shared_from_this();
    bool wasInWindow = window() != nullptr;
    Keyboard::shared().viewWillLeave(*this);
    // Marked while still in the tree, because once detached its area could no longer reach the
    // window.
    setNeedsDisplay();
    parent->detachChild(*this);
    if (wasInWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // The hooks run over a copy, so a hook that adds or removes children does not disturb the
    // loop.
    auto children = subviews_;  // a hook may change the tree
    for (auto& child : children) child->notifyMovedToWindow();
}

bool View::isDescendantOf(const View& ancestor) const {
    for (const View* v = parent_; v; v = v->parent_)
        if (v == &ancestor) return true;
    return false;
}

std::shared_ptr<Window> View::window() const {
    const View* top = this;
    while (top->parent_) top = top->parent_;
    if (dynamic_cast<const Window*>(top))
        return std::static_pointer_cast<Window>(const_cast<View*>(top)->weak_from_this().lock());
    return nullptr;
}

Point View::convertPoint(Point p, const View* other) const {
    // Up to screen coordinates (a root's frame places it on screen), then down into `other`.
    // Transforms are left out: they only decorate animations.
    Point q = p;
    // Each ancestor adds its frame origin and subtracts its scroll origin. For example, a view at
    // (10, 20) inside a root at (0, 0) scrolled to (0, 50) maps (5, 5) to (15, 25), then to (15,
    // -25).
    for (const View* v = this; v; v = v->parent_)
        q = {q.x + v->frame_.x - v->boundsOrigin_.x, q.y + v->frame_.y - v->boundsOrigin_.y};
    return other ? other->convertPointFrom(q, nullptr) : q;
}

Point View::convertPointFrom(Point p, const View* other) const {
    Point screen = other ? other->convertPoint(p, nullptr) : p;
    // Both points go through screen coordinates; subtracting this view's own screen origin brings
    // the point into it.
    Point mine = convertPoint({0, 0}, nullptr);
    return {screen.x - mine.x, screen.y - mine.y};
}

Rect View::convertRect(Rect r, const View* other) const {
    // Only the origin is converted; sizes stay as they are, since transforms are left out.
    Point o = convertPoint(r.origin(), other);
    return {o.x, o.y, r.width, r.height};
}

Rect View::convertRectFrom(Rect r, const View* other) const {
    Point o = convertPointFrom(r.origin(), other);
    return {o.x, o.y, r.width, r.height};
}

bool View::pointInside(Point local) const { return bounds().contains(local); }

std::shared_ptr<View> View::hitTest(Point local) {
    // A hidden, all but transparent or non-interactive view and all its subviews take no touch.
    if (hidden_ || alpha_ <= 0.01 || !userInteractionEnabled_) return nullptr;
    bool inside = pointInside(local);
    // A point outside the bounds is still offered to subviews, which may reach past them, unless
    // this view clips.
    if (!inside && clipsToBounds_) return nullptr;
    // Last subviews are drawn on top, so they are asked first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& sub = *it;
        Rect f = sub->frame_;
        // The point is moved into the subview's coordinates: its frame origin is taken away and
        // its scroll origin added.
        Point p{local.x - f.x + sub->boundsOrigin_.x, local.y - f.y + sub->boundsOrigin_.y};
        if (auto hit = sub->hitTest(p)) return hit;
    }
    return inside ? shared_from_this() : nullptr;
}

void View::addTapRecognizer(std::function<void()> action) { tapActions_.push_back(std::move(action)); }

bool View::handleTap(Point) {
    if (tapActions_.empty()) return false;
    auto keep = shared_from_this();
    // The actions run from a copy, since an action may change the list.
    auto actions = tapActions_;  // an action may remove recognisers
    for (auto& action : actions)
        if (action) action();
    return true;
}

bool View::isVisibleInTree() const {
    for (const View* v = this; v; v = v->parent_)
        if (v->hidden_ || v->alpha_ <= 0.01) return false;
    return true;
}

bool View::endEditing() { return Keyboard::shared().resignWithin(*this); }

void View::sizeToFit() {
    // A height of 1e9 leaves sizeThatFits practically unbounded downwards at the present width.
    Size s = sizeThatFits({frame_.width, 1e9});
    setFrame({frame_.x, frame_.y, s.width, s.height});
}

void View::setNeedsDisplay() {
    // A root that is a window repaints everything; any other root has nowhere to paint.
    if (!parent_) {
        if (auto* window = dynamic_cast<Window*>(this)) window->invalidateAll();
        return;
    }
    // The presentation frame and transform are used, so the marked area is where the view shows
    // mid-animation.
    invalidateInSuperview(presentationTransform().appliedToFrame(presentationFrame()));
}

bool View::invalidateInSuperview(Rect rect) const {
    // Up through the ancestors to the window: each moves the rectangle by its place and scroll
    // offset and cuts it to itself when it clips. A hidden ancestor shows nothing of it.
    bool transformed = false;
    for (const View* v = parent_; v; v = v->parent_) {
        if (v->hidden_ || v->presentationAlpha() < kInvisibleAlpha) return false;
        Point origin = v->presentationBoundsOrigin();
        rect = rect.offsetBy(-origin.x, -origin.y);
        // Once a transform lies below, the rectangle no longer matches what is drawn, so clipping
        // it could drop a change that shows.
        if (v->clipsToBounds_ && !transformed) {
            Rect frame = v->presentationFrame();
            rect = rect.intersection({0, 0, frame.width, frame.height});
            if (rect.isEmpty()) return false;
        }
        if (!v->parent_) {
            auto* window = dynamic_cast<Window*>(const_cast<View*>(v));
            if (!window) return false;
            // Where a transform turns or scales things, how far they reach is not worth working out.
            if (transformed)
                window->invalidateAll();
            else
                window->invalidate(rect);
            return true;
        }
        Rect frame = v->presentationFrame();
        // The rectangle moves into the parent's coordinates for the next step up.
        rect = rect.offsetBy(frame.x, frame.y);
        transformed = transformed || !v->presentationTransform().isIdentity();
    }
    return false;
}

void View::animate(double duration, const std::function<void()>& changes, std::function<void()> completion) {
    Animator::animate(duration, changes, std::move(completion));
}

void View::animateKeyframeScale(double duration, std::vector<double> scales, std::function<void()> completion) {
    Animator::keyframeScale(*this, duration, std::move(scales), std::move(completion));
}

namespace {
const AnimationRecord* recordFor(const std::vector<std::shared_ptr<AnimationRecord>>& records, Property p) {
    for (auto& r : records)
        if (r->property == p) return r.get();
    return nullptr;
}
}  // namespace

Rect View::presentationFrame() const {
    auto* r = recordFor(animations_, Property::Frame);
    if (!r) return frame_;
    // The frame blends from the record's start to the model frame: from x 0 to x 100 at progress
    // 0.25 gives x 25.
    double t = Animator::progress(*r);
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    const Rect& f = r->fromFrame;
    return {mix(f.x, frame_.x), mix(f.y, frame_.y), mix(f.width, frame_.width), mix(f.height, frame_.height)};
}

double View::presentationAlpha() const {
    auto* r = recordFor(animations_, Property::Alpha);
    if (!r) return alpha_;
    return r->fromAlpha + (alpha_ - r->fromAlpha) * Animator::progress(*r);
}

Transform View::presentationTransform() const {
    Transform base = transform_;
    if (auto* r = recordFor(animations_, Property::Transform))
        base = Transform::interpolate(r->fromTransform, transform_, Animator::progress(*r));
    auto* k = recordFor(animations_, Property::KeyframeScale);
    if (!k || k->keyScales.empty()) return base;
    // The fraction of the key-frame run that has passed; a duration of 0 or less counts as
    // finished.
    double t = k->duration <= 0 ? 1 : std::clamp((Clock::now() - k->start) / k->duration, 0.0, 1.0);
    if (t >= 1) return base;  // a key-frame animation leaves the model transform when it ends
    // The scales are spread evenly over the run. With {1, 1.2, 1} at t 0.75, the position is 1.5,
    // so i is 1 and the scale is 1.2 + (1 - 1.2) × 0.5 = 1.1.
    double position = t * static_cast<double>(k->keyScales.size() - 1);
    size_t i = static_cast<size_t>(std::floor(position));
    double s = k->keyScales[i];
    if (i + 1 < k->keyScales.size()) s += (k->keyScales[i + 1] - s) * (position - static_cast<double>(i));
    // The key-frame scale is applied first, then the model or blended transform.
    return Transform::scale(s).concat(base);
}

Color View::presentationBackgroundColor() const {
    auto* r = recordFor(animations_, Property::BackgroundColor);
    if (!r) return backgroundColor_;
    return Color::interpolate(r->fromColor, backgroundColor_, Animator::progress(*r));
}

Point View::presentationBoundsOrigin() const {
    auto* r = recordFor(animations_, Property::BoundsOrigin);
    if (!r) return boundsOrigin_;
    double t = Animator::progress(*r);
    return {r->fromOrigin.x + (boundsOrigin_.x - r->fromOrigin.x) * t,
            r->fromOrigin.y + (boundsOrigin_.y - r->fromOrigin.y) * t};
}

}  // namespace kit
