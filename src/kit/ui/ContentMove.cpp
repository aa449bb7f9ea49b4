#include "kit/ui/ContentMove.h"

#include <cmath>
#include <typeinfo>

#include "kit/ui/Keyboard.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Whether a view may draw anything at all (views this transparent are left out by painters, but
// a little drawn counts here).
bool mayDraw(const View& view) { return !view.isHidden() && view.presentationAlpha() > 0; }

// What a view and its subviews may draw on, in its superview's coordinates; none when a
// transform makes that costly to know.
std::optional<Rect> reach(const View& view) {
    if (!mayDraw(view)) return Rect{};
    if (!view.presentationTransform().isIdentity()) return std::nullopt;
    const Rect frame = view.presentationFrame();
    if (view.clipsToBounds()) return frame;
    const Point origin = view.presentationBoundsOrigin();
    Rect area = frame;
    for (const auto& subview : view.subviews()) {
        auto covered = reach(*subview);
        if (!covered) return std::nullopt;
        area = area.united(covered->offsetBy(frame.x - origin.x, frame.y - origin.y));
    }
    return area;
}

// Whether a view on the way up to the window shows what lies under it exactly as it is drawn.
bool showsPlainly(const View& view) {
    return !view.isHidden() && view.presentationAlpha() >= 1 && view.presentationTransform().isIdentity() &&
           !view.isAnimating() && view.borderWidth() <= 0 && !(view.clipsToBounds() && view.cornerRadius() > 0);
}

// Whether anything drawn after `view` (or, with `before`, before it) in its superview reaches
// into `area` (the superview's coordinates); a view whose reach is not known counts as reaching it.
bool siblingReaches(const View& view, const View& superview, Rect area, bool before) {
    bool passed = false;
    for (const auto& sibling : superview.subviews()) {
        if (sibling.get() == &view) {
            passed = true;
            continue;
        }
        if (passed == before) continue;
        auto covered = reach(*sibling);
        if (!covered || covered->intersects(area)) return true;
    }
    return false;
}

// Whether a view draws nothing of its own but its background, which fills its square box. The
// kit's other views draw a text, a picture or a control.
bool drawsOnlyBackground(const View& view) {
    return (typeid(view) == typeid(View) || typeid(view) == typeid(Window)) && view.cornerRadius() <= 0;
}

}  // namespace

std::optional<Rect> copyableArea(const View& view) {
    if (!view.clipsToBounds() || view.cornerRadius() > 0) return std::nullopt;
    // Under a clear view, what shows must be one plain colour: the background of the first opaque
    // ancestor, with nothing drawn before that reaches into the area.
    const double alpha = view.presentationBackgroundColor().a;
    if (alpha > 0 && alpha < 1) return std::nullopt;
    bool backdropKnown = alpha >= 1;
    // Up to the window: the area in the coordinates of `child`'s superview, cut to each ancestor
    // that clips or stands behind it, and at last to the window.
    Rect area = view.presentationFrame();
    const View* child = &view;
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        if (!showsPlainly(*child) || siblingReaches(*child, *parent, area, false)) return std::nullopt;
        const bool behind = !backdropKnown;
        if (behind) {
            const double backdrop = parent->presentationBackgroundColor().a;
            if (!drawsOnlyBackground(*parent) || (backdrop > 0 && backdrop < 1) ||
                siblingReaches(*child, *parent, area, true))
                return std::nullopt;
            backdropKnown = backdrop >= 1;
        }
        const Point origin = parent->presentationBoundsOrigin();
        const Rect frame = parent->presentationFrame();
        // The window's own coordinates are its bounds'; any other view sits at its frame.
        const bool isWindow = !parent->superview();
        if (parent->clipsToBounds() || isWindow || behind)
            area = area.intersection({origin.x, origin.y, frame.width, frame.height});
        const Point place = isWindow ? Point{} : frame.origin();
        area = area.offsetBy(place.x - origin.x, place.y - origin.y);
        child = parent.get();
    }
    if (!backdropKnown || !dynamic_cast<const Window*>(child) || !showsPlainly(*child) || area.isEmpty())
        return std::nullopt;
    const Keyboard& keyboard = Keyboard::shared();
    if (keyboard.isShown() && keyboard.frame().intersects(area)) return std::nullopt;
    return area;
}

std::optional<std::vector<Rect>> cutByEdges(const View& view, Rect area, Point shift, double scale) {
    auto betweenPixels = [scale](double edge) { return std::floor(edge * scale) != edge * scale; };
    const bool top = betweenPixels(area.y), bottom = betweenPixels(area.maxY());
    const bool left = betweenPixels(area.x), right = betweenPixels(area.maxX());
    // Touching counts: a shape whose edge falls on such a clip edge may be drawn the other way too.
    auto cut = [&](Rect r) {
        if (!r.intersects(area)) return false;
        auto crosses = [](double edge, double low, double high) { return low <= edge && edge <= high; };
        return (top && crosses(area.y, r.y, r.maxY())) || (bottom && crosses(area.maxY(), r.y, r.maxY())) ||
               (left && crosses(area.x, r.x, r.maxX())) || (right && crosses(area.maxX(), r.x, r.maxX()));
    };
    if (!top && !bottom && !left && !right) return std::vector<Rect>{};
    // Where the view's own coordinates, those its subviews are placed in, start in the window's.
    const Point place = view.convertPoint({0, 0}, nullptr);
    std::vector<Rect> places;
    for (const auto& subview : view.subviews()) {
        const auto covered = reach(*subview);
        if (!covered) return std::nullopt;
        const Rect now = covered->offsetBy(place.x, place.y);
        if (cut(now) || cut(now.offsetBy(-shift.x, -shift.y))) places.push_back(now.intersection(area));
    }
    return places;
}

}  // namespace kit
