#pragma once

#include <vector>

#include <cairo.h>

#include "kit/ui/ContentMove.h"
#include "kit/ui/Geometry.h"

namespace kit {

// What moving a window's pixels did, in whole device pixels.
struct MovedPixels {
    // Where pixels were copied to, to be shown.
    std::vector<Rect> copied;
    // What the moves leave to paint again: the pixels along each area's edges that it covers only
    // in part, and the whole area of a move from or to an offset off the grid (onGrid).
    std::vector<Rect> stale;
};

// Whether painting at content offset `offset` gives, moved by whole pixels, what painting at any
// other such offset gives: it lies on whole device pixels at `scale`, and on a grid of 1/256 point
// fine enough for what the kit lays out yet coarse enough for positions to be worked out without
// rounding (an offset of 2/3 point, 1 pixel at 1.5, shifts some texts by a pixel once rounded).
bool onGrid(Point offset, double scale);

// Moves, in order, the pixels each move's area covers whole by its shift, on `pixels` (a window's,
// 32 bits a pixel, at `scale` pixels per point); pixels that would come from outside the area stay.
MovedPixels movePixels(cairo_surface_t* pixels, double scale, const std::vector<ContentMove>& moves);

}  // namespace kit
