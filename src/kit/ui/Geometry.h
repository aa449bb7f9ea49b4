/*
 * Defines Point, Size and Rect with member-wise equality. Rect adds edge and centre accessors and
 * the containment, union and intersection operations the layout code uses.
 */
#pragma once

#include <algorithm>

namespace kit {

// Plain value types for positions and sizes in points.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    Point origin() const { return {x, y}; }
    Size size() const { return {width, height}; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // The test is half-open: the left and top edges belong to the rectangle, the right and bottom
    // edges do not. So rectangles that share an edge never both contain a point on it.
    bool contains(Point p) const { return p.x >= x && p.x < maxX() && p.y >= y && p.y < maxY(); }
    // The comparisons are strict, so rectangles that only touch, such as {0,0,10,10} and
    // {10,0,5,5}, do not intersect.
    bool intersects(const Rect& o) const { return x < o.maxX() && o.x < maxX() && y < o.maxY() && o.y < maxY(); }
    Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    // Negative amounts grow the rectangle: insetBy(-3, -3) turns {10, 10, 20, 20} into {7, 7, 26,
    // 26}.
    Rect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect united(const Rect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        // For example, {0,0,10,10} united with {5,5,10,10} gives {0,0,15,15}.
        double left = std::min(x, o.x), top = std::min(y, o.y);
        return {left, top, std::max(maxX(), o.maxX()) - left, std::max(maxY(), o.maxY()) - top};
    }
    // What both cover; empty (zero size) when they do not meet.
    Rect intersection(const Rect& o) const {
        double left = std::max(x, o.x), top = std::max(y, o.y);
        double right = std::min(maxX(), o.maxX()), bottom = std::min(maxY(), o.maxY());
        // {0,0,10,10} and {5,5,10,10} give {5,5,5,5}, while rectangles that only share an edge
        // give the empty {}.
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}  // namespace kit
