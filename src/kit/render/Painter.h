#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <cairo.h>

#include "kit/ui/Geometry.h"
#include "kit/ui/Window.h"

namespace kit {

class Occlusion;
class View;

// Draws view trees with cairo and pango: backgrounds with alpha, rounded corners, borders,
// clipping, transforms, pictures, texts and text fields, and a window's dialogs over a dimmed
// window. It reads what the views show at this moment (animations included) and changes nothing.
// Only what the clip lets through is drawn, and nothing of a view that opaque views drawn after
// it cover there (Occlusion).
class Painter {
public:
    // What a frame does with a downloaded picture still being decoded: waits for it, or shows its
    // placeholder (a rehearsal, which must not hold the thread up).
    enum class PendingPictures { Wait, ShowPlaceholder };

    // `scale` is pixels per point (1 or 2).
    explicit Painter(double scale = 1, PendingPictures pending = PendingPictures::Wait);

    // Paints `view` and its subtree with the view's frame origin at the context's origin.
    void paint(cairo_t* cr, const View& view) const;
    // Paints what a window shows: its root view, then its presented dialogs and sheets.
    void paint(cairo_t* cr, const Window& window) const;

    // The whole pixels at this painter's scale that `rects` (points) touch, within a surface of
    // `pixels` (width and height).
    std::vector<Rect> pixelsOf(const std::vector<Rect>& rects, Size pixels) const;
    // Paints again only `damage` (whole device pixels, as pixelsOf() gives them) of what a window
    // shows, on a context that paints on the window's pixels untransformed; the other pixels keep
    // what they show. A translucent window is shown over white. Every pixel the window touches is
    // painted whole, its last column and row too where its edge falls inside them.
    void repaint(cairo_t* cr, const Window& window, const std::vector<Rect>& damage) const;

    // What a frame did to a window's pixels, in whole device pixels.
    struct Update {
        std::vector<Rect> copied;
        std::vector<Rect> painted;
    };
    // Brings `pixels` (the window's, 32 bits a pixel, at this painter's scale, showing it as it was
    // when changes were last taken) up to date: moves the pixels that scrolled, then paints again
    // whole pixels around each changed rectangle, anti-aliased edges included, and what the moves
    // left stale.
    Update update(cairo_surface_t* pixels, const Window& window, const Window::Changes& changes) const;

    // A new image surface of the view's (window's) size at this painter's scale, painted.
    std::shared_ptr<cairo_surface_t> render(const View& view) const;
    std::shared_ptr<cairo_surface_t> render(const Window& window) const;

    // Writes the picture as PNG; answers false (and logs why) when the file cannot be written.
    bool snapshot(const View& view, const std::filesystem::path& file) const;
    bool snapshot(const Window& window, const std::filesystem::path& file) const;

    double scale() const { return scale_; }

private:
    void paintTree(cairo_t* cr, const View& view, const Occlusion& occlusion) const;
    // Paints `area` (device pixels, on an untransformed context) of what `window` shows. Where the
    // window's edge falls inside a pixel (375 points at 1.5 are 562.5 pixels), the last column and
    // row show the window moved onto them by the part of a pixel it misses, so that its colours
    // along the edge reach the last pixel and no half-painted stripe shows there.
    void paintCovering(cairo_t* cr, const Window& window, Rect area) const;
    // A surface of `size` at the painter's scale with what `draw` paints on it.
    std::shared_ptr<cairo_surface_t> renderWith(Size size, const std::function<void(cairo_t*)>& draw) const;
    static bool writePng(cairo_surface_t* surface, const std::filesystem::path& file);

    double scale_;
    PendingPictures pending_;
};

}  // namespace kit
