#pragma once

#include <memory>
#include <optional>
#include <string>

#include <cairo.h>

#include "kit/render/Picture.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/ImageView.h"

namespace kit {

// Puts pictures on the page: where a content mode places them, and drawing them there.
class PicturePainter {
public:
    // Where a picture of `natural` size lands in `box` under `mode`.
    static Rect placed(Size natural, Rect box, ImageView::ContentMode mode);
    // Draws the picture stretched over `target`, at `alpha` (a dimmed picture lets what is under it show).
    static void draw(cairo_t* cr, const Picture& picture, Rect target, double alpha = 1);
    // The whole device pixels draw() resamples a picture to for `target` under `matrix`; none when
    // the matrix turns or skews, as the picture is then transformed while it is drawn.
    struct Pixels {
        double x = 0, y = 0;
        int width = 0, height = 0;
    };
    static std::optional<Pixels> devicePixels(const cairo_matrix_t& matrix, Rect target);
    // The pixels a picture drawn over `target` under `matrix` is decoded at: devicePixels(), or
    // when the matrix turns or skews, the target's size as the matrix stretches it.
    static PixelSize decodedSize(const cairo_matrix_t& matrix, Rect target);
    // Picture bytes (downloaded, or a file's) in `box` per `mode`, decoded at their size on
    // screen. False when the bytes are no picture, or are still being decoded and `wait` is false.
    static bool drawBytes(cairo_t* cr, const std::shared_ptr<const std::string>& bytes, Rect box,
                          ImageView::ContentMode mode, bool wait);
    // Starts decoding picture bytes for where drawBytes() will put them, `matrix` taking the box's
    // coordinates to the device's.
    static void decodeSoon(const std::shared_ptr<const std::string>& bytes, Rect box, ImageView::ContentMode mode,
                           const cairo_matrix_t& matrix);
    // A named resource in `box` per `mode`, at `alpha`; a missing one shows as a labelled placeholder.
    static void drawNamed(cairo_t* cr, const std::string& name, Rect box, ImageView::ContentMode mode,
                          double alpha = 1);
};

}  // namespace kit
