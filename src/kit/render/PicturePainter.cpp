/*
 * Places a picture in a box according to a content mode, maps the result to device pixels, asks
 * the shared PictureStore for a picture decoded at that size, and paints it. drawBytes() and
 * decodeSoon() take the same path through sizeOf(), placed() and decodedSize(), so under the same
 * matrix a prefetch asks for the same pixel size a frame later uses. draw() copies a surface
 * already resampled by scaledTo() when the transform only scales and translates; otherwise cairo
 * filters the full surface. drawNamed() draws a placeholder shape when the store has no picture of
 * that name.
 */
#include "kit/render/PicturePainter.h"

#include <algorithm>
#include <cmath>

#include "kit/render/PictureStore.h"
#include "kit/render/Shapes.h"

namespace kit {

// Center keeps factor 1. Example: a 200x100 picture in a 100x100 box gives sx 0.5 and sy 1.
// AspectFit uses 0.5, giving 100x50 at y offset 25. AspectFill uses 1, giving 200x100 at x offset
// -50, which overflows the box on both sides. A zero natural size returns the box unchanged.
Rect PicturePainter::placed(Size natural, Rect box, ImageView::ContentMode mode) {
    if (natural.width <= 0 || natural.height <= 0) return box;
    double sx = box.width / natural.width, sy = box.height / natural.height;
    double factor = 1;
    switch (mode) {
        case ImageView::ContentMode::ScaleToFill:
            return box;
        case ImageView::ContentMode::AspectFit:
            factor = std::min(sx, sy);
            break;
        case ImageView::ContentMode::AspectFill:
            factor = std::max(sx, sy);
            break;
        case ImageView::ContentMode::Center:
            break;
    }
    double w = natural.width * factor, h = natural.height * factor;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

std::optional<PicturePainter::Pixels> PicturePainter::devicePixels(const cairo_matrix_t& matrix, Rect target) {
    // A rotation or skew maps the target to no axis-aligned pixel rectangle; callers then fall
    // back to a filtered draw.
    if (matrix.xy != 0 || matrix.yx != 0) return std::nullopt;
    double left = target.x, top = target.y, right = target.maxX(), bottom = target.maxY();
    cairo_matrix_transform_point(&matrix, &left, &top);
    cairo_matrix_transform_point(&matrix, &right, &bottom);
    // Edges on whole pixels: a picture starting half a pixel off moves by at most half a pixel.
    Pixels pixels{std::round(left), std::round(top), 0, 0};
    // The width comes from the rounded edges, not from a rounded width, so two pictures meeting at
    // one edge land on the same pixel. Example: left 10.4 and right 20.6 give x 10 and width 11.
    pixels.width = static_cast<int>(std::round(right) - pixels.x);
    pixels.height = static_cast<int>(std::round(bottom) - pixels.y);
    if (pixels.width <= 0 || pixels.height <= 0) return std::nullopt;
    return pixels;
}

PixelSize PicturePainter::decodedSize(const cairo_matrix_t& matrix, Rect target) {
    if (auto pixels = devicePixels(matrix, target)) return {pixels->width, pixels->height};
    // Uses the length of the transformed axis vector, so a 100-point side at scale 2 gives 200
    // pixels whatever the rotation; the result is never below 1 pixel.
    auto stretched = [](double length, double x, double y) {
        return std::max(1, static_cast<int>(std::ceil(length * std::hypot(x, y))));
    };
    return {stretched(target.width, matrix.xx, matrix.yx), stretched(target.height, matrix.xy, matrix.yy)};
}

bool PicturePainter::drawBytes(cairo_t* cr, const std::shared_ptr<const std::string>& bytes, Rect box,
                               ImageView::ContentMode mode, bool wait) {
    auto natural = Picture::sizeOf(*bytes);
    if (!natural) return false;
    Rect target = placed(*natural, box, mode);
    // An empty target counts as drawn. False means the bytes are not a picture or the store gave
    // no picture.
    if (target.isEmpty()) return true;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    auto picture = PictureStore::shared().decoded(bytes, decodedSize(matrix, target), wait);
    if (!picture) return false;
    draw(cr, *picture, target);
    return true;
}

void PicturePainter::decodeSoon(const std::shared_ptr<const std::string>& bytes, Rect box, ImageView::ContentMode mode,
                                const cairo_matrix_t& matrix) {
    auto natural = Picture::sizeOf(*bytes);
    if (!natural) return;
    Rect target = placed(*natural, box, mode);
    if (!target.isEmpty()) PictureStore::shared().decodeSoon(bytes, decodedSize(matrix, target));
}

void PicturePainter::draw(cairo_t* cr, const Picture& picture, Rect target, double alpha) {
    if (target.isEmpty()) return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_save(cr);
    if (auto pixels = devicePixels(matrix, target)) {
        // Nearly always: the picture resampled once to its size on screen is copied as it is.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, picture.scaledTo(pixels->width, pixels->height), pixels->x, pixels->y);
        cairo_rectangle(cr, pixels->x, pixels->y, pixels->width, pixels->height);
    } else {
        // shrink is the device length of the target's width over the picture's pixel width.
        // Example: 100 device pixels for a 400-pixel picture gives 0.25, which selects the
        // stronger GOOD filter.
        double deviceWidth = target.width, deviceHeight = 0;
        cairo_user_to_device_distance(cr, &deviceWidth, &deviceHeight);
        double shrink = std::hypot(deviceWidth, deviceHeight) / picture.pixelWidth();
        cairo_translate(cr, target.x, target.y);
        cairo_scale(cr, target.width / picture.pixelWidth(), target.height / picture.pixelHeight());
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), shrink < 0.5 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        // After the scale, this rectangle in picture pixels covers exactly the target.
        cairo_rectangle(cr, 0, 0, picture.pixelWidth(), picture.pixelHeight());
    }
    // cairo_fill has no alpha, so a translucent draw clips to the rectangle and paints with alpha
    // instead.
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void PicturePainter::drawNamed(cairo_t* cr, const std::string& name, Rect box, ImageView::ContentMode mode,
                               double alpha) {
    // An empty name draws nothing, not even the missing-picture shape.
    if (name.empty()) return;
    if (auto picture = PictureStore::shared().named(name))
        draw(cr, *picture, placed(picture->size(), box, mode), alpha);
    else
        Shapes::missingPicture(cr, box, name);
}

}  // namespace kit
