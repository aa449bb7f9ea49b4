#pragma once

#include <cairo.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kit/ui/Geometry.h"

namespace kit {

class View;

// Which views of a tree need not paint their background and content in a frame: those whose
// pixels within what the frame repaints are all painted over by opaque views drawn after them.
// An opaque view has a background without transparency and square corners, is shown at full
// alpha, and has no translucent or transformed ancestor (nor a transform of its own); it covers the
// whole pixels of its box that its clipping ancestors let through. Work is in device pixels, so
// that a view left unpainted could not have shown even in an edge pixel.
class Occlusion {
public:
    // `view` is painted with its frame's origin at the user-space origin of `matrix` (which takes
    // it to device pixels); `repainted` is what the frame repaints, in device pixels. Under a
    // matrix that turns or skews, nothing is found covered.
    Occlusion(const View& view, const cairo_matrix_t& matrix, Rect repainted);

    bool covers(const View& view) const { return covered_.contains(&view); }
    // Where the square background of a view that is not covered still shows, in device pixels,
    // when opaque views drawn after it hide some of it; null when all of it shows.
    const std::vector<Rect>* backgroundShowsIn(const View& view) const;

private:
    std::unordered_set<const View*> covered_;
    std::unordered_map<const View*, std::vector<Rect>> backgrounds_;
};

}  // namespace kit
