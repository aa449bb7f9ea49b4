/*
 * Scrolls a window's existing pixels in place instead of painting them again. movePixels() rounds
 * each move's area to device pixels two ways, outward for every pixel touched and inward for
 * pixels covered whole; only the inner rectangle is shifted by copyWithin(), and the bands between
 * the two are reported stale, as is the whole area of a move off the grid. The surface is flushed
 * before and marked dirty after, so cairo sees the raw memory writes.
 */
#include "kit/render/PixelMove.h"

#include <cmath>
#include <cstring>

namespace kit {
namespace {

// Copies what `target` (whole pixels) shows from `dx`, `dy` pixels back, rows in the order that
// reads each before it is overwritten.
void copyWithin(cairo_surface_t* pixels, Rect target, int dx, int dy) {
    // Assumes 4 bytes a pixel, and that both target and target less (dx, dy) lie inside the
    // surface.
    unsigned char* data = cairo_image_surface_get_data(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    const int left = static_cast<int>(target.x), top = static_cast<int>(target.y);
    const int width = static_cast<int>(target.width), height = static_cast<int>(target.height);
    auto copyRow = [&](int y) {
        // memmove handles the overlap within one row when only dx is nonzero.
        std::memmove(data + y * stride + left * 4, data + (y - dy) * stride + (left - dx) * 4,
                     static_cast<size_t>(width) * 4);
    };
    // Shifting down reads rows above, so it goes bottom up: with dy = 2, row 10 takes row 8 before
    // row 8 takes row 6.
    if (dy > 0)
        for (int y = top + height - 1; y >= top; --y) copyRow(y);
    else
        for (int y = top; y < top + height; ++y) copyRow(y);
}

// `outer` without `inner`, which lies inside it: up to four bands.
std::vector<Rect> bandsAround(Rect outer, Rect inner) {
    // An area thinner than a pixel leaves the whole outer rectangle stale.
    if (inner.isEmpty()) return {outer};
    // Top and bottom bands span the full width and the sides only the inner height, so no pixel is
    // listed twice.
    const std::vector<Rect> bands{
        {outer.x, outer.y, outer.width, inner.y - outer.y},
        {outer.x, inner.maxY(), outer.width, outer.maxY() - inner.maxY()},
        {outer.x, inner.y, inner.x - outer.x, inner.height},
        {inner.maxX(), inner.y, outer.maxX() - inner.maxX(), inner.height},
    };
    std::vector<Rect> present;
    for (const Rect& band : bands)
        if (!band.isEmpty()) present.push_back(band);
    return present;
}

// A rectangle from its edges.
Rect between(double left, double top, double right, double bottom) { return {left, top, right - left, bottom - top}; }

bool isWhole(double value) { return std::floor(value) == value; }

}  // namespace

// Offset 0.5 at scale 2 is 1 pixel and 128/256 point, on the grid; 0.5 at scale 1.5 is 0.75 pixel,
// off it.
bool onGrid(Point offset, double scale) {
    return isWhole(offset.x * scale) && isWhole(offset.y * scale) && isWhole(offset.x * 256) && isWhole(offset.y * 256);
}

MovedPixels movePixels(cairo_surface_t* pixels, double scale, const std::vector<ContentMove>& moves) {
    const Rect surface{0, 0, static_cast<double>(cairo_image_surface_get_width(pixels)),
                       static_cast<double>(cairo_image_surface_get_height(pixels))};
    MovedPixels result;
    cairo_surface_flush(pixels);
    for (const ContentMove& move : moves) {
        const Rect& area = move.area;
        // Area x from 10.3 to 20.7 at scale 1 gives outer 10..21 and inner 11..20, a one-pixel
        // band on each side.
        const Rect outer = between(std::floor(area.x * scale), std::floor(area.y * scale),
                                   std::ceil(area.maxX() * scale), std::ceil(area.maxY() * scale))
                               .intersection(surface);
        const Rect inner = between(std::ceil(area.x * scale), std::ceil(area.y * scale),
                                   std::floor(area.maxX() * scale), std::floor(area.maxY() * scale))
                               .intersection(surface);
        // Off the grid, nothing is copied and the whole outer rectangle is stale.
        if (!onGrid(move.from, scale) || !onGrid(move.to, scale)) {
            if (!outer.isEmpty()) result.stale.push_back(outer);
            continue;
        }
        const double dx = move.shift().x * scale, dy = move.shift().y * scale;
        // Only pixels whose source is also inside take part: an inner 100 rows tall moved by dy =
        // -30 copies into rows 0..70.
        const Rect target = inner.offsetBy(dx, dy).intersection(inner);
        if (!target.isEmpty() && (dx != 0 || dy != 0)) {
            copyWithin(pixels, target, static_cast<int>(dx), static_cast<int>(dy));
            result.copied.push_back(target);
        }
        if (!outer.isEmpty())
            for (const Rect& band : bandsAround(outer, inner)) result.stale.push_back(band);
    }
    cairo_surface_mark_dirty(pixels);
    return result;
}

}  // namespace kit
