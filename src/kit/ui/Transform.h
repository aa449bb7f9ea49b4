#pragma once

#include "kit/ui/Geometry.h"

namespace kit {

// A 2D affine transform applied around a view's centre: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform identity() { return {}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform scale(double s) { return scale(s, s); }
    static Transform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Transform rotation(double radians);

    bool isIdentity() const { return *this == Transform{}; }
    // This transform followed by `other`.
    Transform concat(const Transform& other) const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Where a view of `frame` (in its parent) reaches with this transform: the bounding box.
    Rect appliedToFrame(Rect frame) const;
    // Component-wise blend, enough for the scale/translate animations the screens use.
    static Transform interpolate(const Transform& from, const Transform& to, double t);

    bool operator==(const Transform&) const = default;
};

}  // namespace kit
