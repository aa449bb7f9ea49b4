#include "kit/render/Occlusion.h"

#include <cmath>
#include <optional>

#include "kit/render/ContentPainter.h"
#include "kit/render/Visibility.h"
#include "kit/ui/View.h"

namespace kit {
namespace {

// Opaque rectangles kept at most: a frame has a handful of large ones.
constexpr size_t kMostOpaqueRects = 32;
// Pieces a background is cut into at most; one cut finer is filled whole.
constexpr size_t kMostBackgroundPieces = 16;

// The whole pixels a device rectangle touches.
Rect touchedPixels(Rect r) {
    const double left = std::floor(r.x), top = std::floor(r.y);
    return {left, top, std::ceil(r.maxX()) - left, std::ceil(r.maxY()) - top};
}

// The whole pixels a device rectangle fills; empty when it fills none.
Rect filledPixels(Rect r) {
    const double left = std::ceil(r.x), top = std::ceil(r.y);
    const double right = std::floor(r.maxX()), bottom = std::floor(r.maxY());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.maxX() >= inner.maxX() && outer.maxY() >= inner.maxY();
}

// What of `rect` lies outside `hole`: up to four rectangles, the bands above and below and the
// parts left and right between them.
void subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& into) {
    const Rect cut = rect.intersection(hole);
    if (cut.isEmpty()) {
        into.push_back(rect);
        return;
    }
    const Rect pieces[] = {{rect.x, rect.y, rect.width, cut.y - rect.y},
                           {rect.x, cut.maxY(), rect.width, rect.maxY() - cut.maxY()},
                           {rect.x, cut.y, cut.x - rect.x, cut.height},
                           {cut.maxX(), cut.y, rect.maxX() - cut.maxX(), cut.height}};
    for (const Rect& piece : pieces)
        if (!piece.isEmpty()) into.push_back(piece);
}

// Whether two rectangles side by side or overlapping make one rectangle together.
bool formOne(const Rect& a, const Rect& b) {
    return (a.x == b.x && a.width == b.width && a.y <= b.maxY() && b.y <= a.maxY()) ||
           (a.y == b.y && a.height == b.height && a.x <= b.maxX() && b.x <= a.maxX());
}

// The pixels opaque views have painted over, as a few rectangles; adjoining ones are merged so
// that a view lying across the seam of two is seen covered.
class OpaquePixels {
public:
    void add(Rect rect) {
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = rects_.begin(); it != rects_.end(); ++it) {
                if (contains(*it, rect)) return;
                if (contains(rect, *it) || formOne(*it, rect)) {
                    rect = rect.united(*it);
                    rects_.erase(it);
                    merged = true;
                    break;
                }
            }
        }
        if (rects_.size() < kMostOpaqueRects) rects_.push_back(rect);
    }
    bool cover(const Rect& rect) const {
        for (const Rect& opaque : rects_)
            if (contains(opaque, rect)) return true;
        return false;
    }
    // What of `rects` no opaque rectangle covers; none when that takes more than `most` pieces.
    std::optional<std::vector<Rect>> uncovered(std::vector<Rect> rects, size_t most) const {
        for (const Rect& opaque : rects_) {
            std::vector<Rect> left;
            for (const Rect& rect : rects) subtract(rect, opaque, left);
            if (left.size() > most) return std::nullopt;
            rects = std::move(left);
        }
        return rects;
    }

private:
    std::vector<Rect> rects_;
};

// A painted view, in the order views are painted.
struct Painted {
    const View* view;
    std::optional<Rect> reach;       // the pixels its background and content may touch; none: unknown
    Rect fills;                      // the pixels its opaque background fills whole; empty for none
    std::optional<Rect> background;  // the pixels a square background touches; none for another
};

class Walk {
public:
    Walk(const cairo_matrix_t& matrix, Rect repainted) : matrix_(matrix), repainted_(repainted) {}

    // `clip` is what the clipping ancestors let through, in device pixels.
    void visit(const View& view, Point origin, const std::optional<Rect>& clip, bool roundedClip, bool translucent,
               bool isRoot) {
        if (!isDrawn(view)) return;
        // Where a transform puts a view is not cheap to know: it is drawn, and covers nothing.
        if (!view.presentationTransform().isIdentity()) return;
        const Rect frame = view.presentationFrame();
        const Rect device = toDevice({origin.x, origin.y, frame.width, frame.height});
        const Rect shown = clip ? device.intersection(*clip) : device;
        if (!isRoot && !mayShowIn(frame, device, clip)) return;

        const bool opaque = !translucent && !roundedClip && view.presentationAlpha() >= 1 && view.cornerRadius() <= 0 &&
                            view.presentationBackgroundColor().a >= 1;
        Painted painted{&view, std::nullopt, opaque ? filledPixels(shown) : Rect{}, std::nullopt};
        if (!roundedClip && view.cornerRadius() <= 0 && !view.presentationBackgroundColor().isClear())
            painted.background = touchedPixels(shown);
        if (view.clipsToBounds() || ContentPainter::staysInBox(view))
            painted.reach = touchedPixels(shown);
        else if (clip)
            painted.reach = touchedPixels(*clip);
        painted_.push_back(painted);

        std::optional<Rect> inner = clip;
        if (view.clipsToBounds()) inner = shown;
        const bool roundedInner = roundedClip || (view.clipsToBounds() && view.cornerRadius() > 0);
        const bool translucentInner = translucent || view.presentationAlpha() < 1;
        const Point bounds = view.presentationBoundsOrigin();
        for (const auto& subview : view.subviews()) {
            const Rect place = subview->presentationFrame();
            visit(*subview, {origin.x + place.x - bounds.x, origin.y + place.y - bounds.y}, inner, roundedInner,
                  translucentInner, false);
        }
    }

    // From the last painted back to the first: a view is covered when all of it that is
    // repainted lies in pixels that opaque views painted after it fill; of a square background,
    // what they leave is found.
    void findCovered(std::unordered_set<const View*>& covered,
                     std::unordered_map<const View*, std::vector<Rect>>& backgrounds) const {
        OpaquePixels opaque;
        for (auto it = painted_.rbegin(); it != painted_.rend(); ++it) {
            if (it->reach && coveredWhereRepainted(*it->reach, opaque)) {
                covered.insert(it->view);
            } else if (it->background) {
                const std::vector<Rect> within{it->background->intersection(repainted_)};
                auto left = opaque.uncovered(within, kMostBackgroundPieces);
                if (left && *left != within) backgrounds.emplace(it->view, std::move(*left));
            }
            if (!it->fills.isEmpty()) opaque.add(it->fills);
        }
    }

private:
    Rect toDevice(Rect r) const {
        return {r.x * matrix_.xx + matrix_.x0, r.y * matrix_.yy + matrix_.y0, r.width * matrix_.xx,
                r.height * matrix_.yy};
    }
    // As the painter decides: a subview is drawn when its frame meets what is repainted.
    bool mayShowIn(Rect frame, Rect device, const std::optional<Rect>& clip) const {
        return frame.isEmpty() || device.intersects(clip ? repainted_.intersection(*clip) : repainted_);
    }
    bool coveredWhereRepainted(const Rect& reach, const OpaquePixels& opaque) const {
        const Rect piece = reach.intersection(repainted_);
        return piece.isEmpty() || opaque.cover(piece);
    }

    cairo_matrix_t matrix_;
    Rect repainted_;
    std::vector<Painted> painted_;
};

}  // namespace

const std::vector<Rect>* Occlusion::backgroundShowsIn(const View& view) const {
    auto found = backgrounds_.find(&view);
    return found == backgrounds_.end() ? nullptr : &found->second;
}

Occlusion::Occlusion(const View& view, const cairo_matrix_t& matrix, Rect repainted) {
    if (matrix.xy != 0 || matrix.yx != 0 || matrix.xx <= 0 || matrix.yy <= 0) return;
    Walk walk(matrix, repainted);
    walk.visit(view, {0, 0}, std::nullopt, false, false, true);
    walk.findCovered(covered_, backgrounds_);
}

}  // namespace kit
