/*
 * Builds and combines the six-number affine transforms of the header, blends them, and finds the
 * box a transformed frame covers.
 */
#include "kit/ui/Transform.h"

#include <cmath>

namespace kit {

Transform Transform::rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

// The translation row is carried through `o` and `o`'s own translation is added. For example,
// translation(10, 0) followed by scale(2) gives tx 20.
Transform Transform::concat(const Transform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
            c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

Transform Transform::interpolate(const Transform& f, const Transform& t, double p) {
    auto mix = [p](double x, double y) { return x + (y - x) * p; };
    return {mix(f.a, t.a), mix(f.b, t.b), mix(f.c, t.c), mix(f.d, t.d), mix(f.tx, t.tx), mix(f.ty, t.ty)};
}

Rect Transform::appliedToFrame(Rect frame) const {
    // The absolute values bound the turned or scaled rectangle: a 100 by 40 frame turned by a
    // quarter turn yields a 40 by 100 box, kept on the centre that tx and ty shift.
    double halfWidth = (std::abs(a) * frame.width + std::abs(c) * frame.height) / 2;
    double halfHeight = (std::abs(b) * frame.width + std::abs(d) * frame.height) / 2;
    Point centre{frame.midX() + tx, frame.midY() + ty};
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

}  // namespace kit
