#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/Transform.h"

namespace kit {

class Window;
struct AnimationRecord;

// A rectangle on screen and the root of every visible thing. Views are shared: a parent owns its
// subviews; a subview's back pointer never outlives its parent. Everything here runs on the main thread.
//
// A painter draws a tree by walking subviews() and reading the public properties; kind() names
// the class for painters, dumps and queries. Animated properties keep their final ("model")
// value at once; presentation*() give what is on screen while an animation runs.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    static std::shared_ptr<View> create(Rect frame = {}) { return std::make_shared<View>(frame); }

    // A weak pointer to this view as its own type, for callbacks bound with kit::weakAction.
    template <class Subclass>
    std::weak_ptr<Subclass> weakAs() {
        static_assert(std::is_base_of_v<View, Subclass>);
        return std::static_pointer_cast<Subclass>(shared_from_this());
    }

    // The class name as painters and dumps show it.
    virtual std::string_view kind() const { return "View"; }

    // Geometry. The frame is in the parent's coordinates; the bounds origin is the scroll offset
    // of what the view shows (non-zero for scroll views).
    Rect frame() const { return frame_; }
    virtual void setFrame(Rect frame);
    Rect bounds() const { return {boundsOrigin_.x, boundsOrigin_.y, frame_.width, frame_.height}; }
    Point boundsOrigin() const { return boundsOrigin_; }
    Point center() const { return frame_.center(); }
    void setCenter(Point center);
    const Transform& transform() const { return transform_; }
    void setTransform(const Transform& transform);

    // Look.
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { redrawWith(cornerRadius_, radius); }
    double borderWidth() const { return borderWidth_; }
    Color borderColor() const { return borderColor_; }
    void setBorder(double width, Color color);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { redrawWith(clipsToBounds_, clips); }

    // Identity for code and tests.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    // The first view of this subtree (this one included) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);

    // Tree.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return parent_ ? parent_->weak_from_this().lock() : nullptr; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, size_t index);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOf(const View& ancestor) const;
    // The window this view is shown in, if any.
    std::shared_ptr<Window> window() const;

    // Coordinates. A null `other` means the window (screen) coordinates.
    Point convertPoint(Point point, const View* other) const;
    Rect convertRect(Rect rect, const View* other) const;
    Point convertPointFrom(Point point, const View* other) const;
    Rect convertRectFrom(Rect rect, const View* other) const;

    // Touches. A view takes part in hit testing when it is shown, not almost transparent and
    // accepts user interaction; labels and image views refuse it until told otherwise.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool pointInside(Point local) const;
    // The deepest view at `local` (own coordinates) that takes touches, or null.
    virtual std::shared_ptr<View> hitTest(Point local);
    // Runs `action` on a tap inside this view (a tap recogniser).
    void addTapRecognizer(std::function<void()> action);
    void removeTapRecognizers() { tapActions_.clear(); }
    bool hasTapRecognizers() const { return !tapActions_.empty(); }
    // A tap that ended on this view; answers whether the view used it. The window offers a tap to
    // the hit view first and then to its ancestors.
    virtual bool handleTap(Point local);
    // True when the view and all its ancestors are shown (not hidden, alpha above 0.01).
    bool isVisibleInTree() const;

    // Makes the first responder of this subtree give up the keyboard; answers whether one did.
    bool endEditing();

    // Layout.
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size available) const {
        (void)available;
        return frame_.size();
    }
    void sizeToFit();

    // Tells the window that what this view shows changed: it marks the view's rectangle there,
    // or nothing while the view is in no window or under a hidden ancestor.
    void setNeedsDisplay();
    // Marks `rect` (in the superview's coordinates) the same way; answers whether it did.
    bool invalidateInSuperview(Rect rect) const;

    // Animations (see Animator): properties changed inside `changes` move from their old value
    // to the new one over `duration` seconds of the run-loop clock. `completion` runs once, when
    // the clock passes the end, and only while every view it animated still exists.
    static void animate(double duration, const std::function<void()>& changes, std::function<void()> completion = {});
    // Scales the view through `scales` (evenly spaced key frames) over `duration`, leaving its
    // transform as it was afterwards.
    void animateKeyframeScale(double duration, std::vector<double> scales, std::function<void()> completion = {});
    bool isAnimating() const { return !animations_.empty(); }
    Rect presentationFrame() const;
    double presentationAlpha() const;
    Transform presentationTransform() const;
    Color presentationBackgroundColor() const;
    Point presentationBoundsOrigin() const;

protected:
    // Called on every view of a subtree that entered or left a window (window() tells which).
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View&) {}
    virtual void willRemoveSubview(View&) {}
    // Stores a value the view draws and asks for a repaint.
    template <class Property, class Value>
    void redrawWith(Property& property, Value&& value) {
        property = std::forward<Value>(value);
        setNeedsDisplay();
    }
    // Lets go of the subview `slot` holds and adds `replacement` (if any) on top in its place.
    template <class Subview>
    void replaceSubview(std::shared_ptr<Subview>& slot, std::shared_ptr<Subview> replacement) {
        if (slot) slot->removeFromSuperview();
        slot = std::move(replacement);
        if (slot) addSubview(slot);
    }
    // Scroll views move their bounds origin.
    void setBoundsOrigin(Point origin);
    virtual void boundsOriginChanged() {}

private:
    friend class Window;
    friend class Animator;
    void notifyMovedToWindow();
    void detachChild(View& child);
    double animationProgress(const AnimationRecord& record) const;

    Rect frame_;
    Point boundsOrigin_;
    Transform transform_;
    Color backgroundColor_ = Color::clear();
    double alpha_ = 1;
    bool hidden_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    int tag_ = 0;
    std::string identifier_;
    std::vector<std::shared_ptr<View>> subviews_;
    // Not owning: a parent owns its subviews and clears this when it lets one go or dies. (A weak
    // pointer could not be set while the parent is still being constructed, where most views
    // build their insides.)
    View* parent_ = nullptr;
    std::vector<std::function<void()>> tapActions_;
    std::vector<std::shared_ptr<AnimationRecord>> animations_;
};

}  // namespace kit
