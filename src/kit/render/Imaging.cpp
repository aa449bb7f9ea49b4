/*
 * Makes new pictures off screen: each result is drawn on a fresh ARGB32 canvas sized in whole
 * pixels and wrapped as a Picture at one pixel per point. The helpers form one path: render() asks
 * canvas() for a surface, runs a drawing lambda on a cairo context over it, and answers nothing
 * when the canvas cannot be made or cairo reports an error; drawStretched() is what the lambdas of
 * redrawStretched, overlaid and centredSquare call. rendered() instead hands the view to Painter,
 * and writePNG builds on encodePNG before replacing the file.
 */
#include "kit/render/Imaging.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/AtomicFile.h"
#include "kit/render/Painter.h"
#include "kit/ui/View.h"

namespace kit {

namespace {

// A blank canvas of whole pixels, or nothing for a size out of range.
cairo_surface_t* canvas(double width, double height) {
    // Sizes round to the nearest pixel, so a width of 0.4 gives 0 and no canvas, while 99.6 gives
    // 100.
    const long pixelWidth = std::lround(width), pixelHeight = std::lround(height);
    // The negated form also refuses a NaN size, which fails every comparison; kMaxSide keeps the
    // int casts below in range.
    if (!(pixelWidth > 0 && pixelHeight > 0 && pixelWidth <= Imaging::kMaxSide && pixelHeight <= Imaging::kMaxSide))
        return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pixelWidth), static_cast<int>(pixelHeight));
    // cairo answers a failed create with a surface in an error state rather than null, and that
    // surface still has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Draws `picture`'s pixels stretched over `rect` of the canvas.
void drawStretched(cairo_t* cairo, const Picture& picture, Rect rect) {
    // A picture or target without area would make the scale below zero or divide by zero, so
    // nothing is drawn.
    if (picture.pixelWidth() <= 0 || picture.pixelHeight() <= 0 || rect.width <= 0 || rect.height <= 0) return;
    cairo_save(cairo);
    cairo_translate(cairo, rect.x, rect.y);
    // A 200×100 picture into a 50×50 rect scales by 0.25 and 0.5, so the aspect changes and
    // nothing is cropped.
    cairo_scale(cairo, rect.width / picture.pixelWidth(), rect.height / picture.pixelHeight());
    cairo_set_source_surface(cairo, picture.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    // PAD repeats the edge pixels, so the filter does not blend the picture's outer edge with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    // Set after the scale, this rectangle in picture pixels fills exactly `rect`.
    cairo_rectangle(cairo, 0, 0, picture.pixelWidth(), picture.pixelHeight());
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// Runs `draw` on a fresh canvas and wraps the result; nothing when the canvas cannot be made.
template <class Draw>
std::shared_ptr<Picture> render(double width, double height, Draw draw) {
    cairo_surface_t* surface = canvas(width, height);
    if (!surface) return nullptr;
    cairo_t* cairo = cairo_create(surface);
    draw(cairo);
    // The status is read before the context is destroyed, since it is the context's error state.
    const bool ok = cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    auto picture = std::make_shared<Picture>(surface, 1);
    // The picture is made either way; on failure only null goes back to the caller.
    return ok ? picture : nullptr;
}

}  // namespace

std::shared_ptr<Picture> Imaging::redrawStretched(const Picture& picture, Size size) {
    return render(size.width, size.height, [&](cairo_t* cairo) {
        drawStretched(cairo, picture, {0, 0, size.width, size.height});
    });
}

std::shared_ptr<Picture> Imaging::overlaid(const Picture& picture, const Picture& overlay, Rect rect) {
    const Size size = picture.size();
    return render(size.width, size.height, [&](cairo_t* cairo) {
        drawStretched(cairo, picture, {0, 0, size.width, size.height});
        drawStretched(cairo, overlay, rect);
    });
}

std::shared_ptr<Picture> Imaging::centredSquare(const Picture& picture, int maxSide) {
    const Size size = picture.size();
    // A 400×300 picture with maxSide 200: side 300, target 200, scale 2/3, placed 266.67×200 at x
    // −33.33, so a third of 100 points is cut off each side.
    const double side = std::min(size.width, size.height);
    const double target = std::min(side, static_cast<double>(maxSide));
    // Also refuses NaN sizes and a maxSide of zero or less.
    if (!(side > 0) || !(target > 0)) return nullptr;
    const double scale = target / side;
    // The whole picture scaled so that its centred square lands on the canvas.
    const Rect placed{(target - size.width * scale) / 2, (target - size.height * scale) / 2, size.width * scale,
                      size.height * scale};
    return render(target, target, [&](cairo_t* cairo) { drawStretched(cairo, picture, placed); });
}

std::shared_ptr<Picture> Imaging::rendered(const View& view, double pixelsPerPoint) {
    const Size size = view.frame().size();
    // The limit is on the frame's size in points; Painter sizes its surface from the frame times
    // pixelsPerPoint.
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) return nullptr;
    const auto surface = Painter(pixelsPerPoint).render(view);
    if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // The picture takes a reference of its own; the painter's goes with `surface`.
    return std::make_shared<Picture>(cairo_surface_reference(surface.get()), pixelsPerPoint);
}

std::optional<std::string> Imaging::encodePNG(const Picture& picture) {
    std::string bytes;
    // A lambda without captures converts to cairo's write callback; `closure` is the string passed
    // below.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    // The whole PNG is built in memory first, so an encoding failure leaves the file untouched.
    if (cairo_surface_write_to_png_stream(picture.surface(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

bool Imaging::writePNG(const Picture& picture, const std::filesystem::path& file, std::string* error) {
    auto bytes = encodePNG(picture);
    if (!bytes) {
        if (error) *error = "cannot encode the picture as PNG";
        return false;
    }
    return writeFileAtomically(file, *bytes, error);
}

}  // namespace kit
