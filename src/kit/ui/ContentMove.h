#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/Geometry.h"

namespace kit {

class View;

// What a scroll view shows inside `area` (window points) moved as its content offset changed
// from `from` to `to`: a frame may copy those pixels instead of painting them again.
struct ContentMove {
    Rect area;
    Point from;
    Point to;
    // The scroll view, for what its area's edges cut.
    std::weak_ptr<const View> view;

    // How far, in points, what the area shows moved.
    Point shift() const { return {from.x - to.x, from.y - to.y}; }
};

// The part of the window (points) whose pixels show nothing but what `view` shows, so that they
// follow its content when copied: none unless the view clips to its square, borderless box, is
// opaque or clear over ancestors that draw one plain colour there, nothing drawn above it (later
// siblings of it or of an ancestor, the keyboard) reaches into that part, and neither it nor an
// ancestor is animated, transformed, translucent, bordered or clipping to rounded corners.
std::optional<Rect> copyableArea(const View& view);

// Cairo draws a shape cut by a clip edge between pixels a little differently from a whole one,
// inside as well: the places (window points, after the move, within `area`) of what `view` shows
// that an edge of its copyable `area` lying between pixels at `scale` cut or touched before its
// content moved by `shift` or after, to be painted again. None when where some of it reaches is
// not known.
std::optional<std::vector<Rect>> cutByEdges(const View& view, Rect area, Point shift, double scale);

}  // namespace kit
