#include "kit/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "kit/foundation/Log.h"
#include "kit/render/ContentPainter.h"
#include "kit/render/KeyboardPicture.h"
#include "kit/render/Occlusion.h"
#include "kit/render/PicturePainter.h"
#include "kit/render/PixelMove.h"
#include "kit/render/Shapes.h"
#include "kit/render/Visibility.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// The current clip's extents in device pixels.
Rect deviceClip(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    cairo_restore(cr);
    return {left, top, right - left, bottom - top};
}

// Whether a subview can show anything inside the current clip; views with a transform are
// always drawn, as their box after the transform is not cheap to know.
bool mayBeVisible(cairo_t* cr, const View& view) {
    if (!view.presentationTransform().isIdentity()) return true;
    Rect frame = view.presentationFrame();
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    return frame.intersects({left, top, right - left, bottom - top}) || frame.isEmpty();
}

// What a view and its shown subviews cover, in the view's own coordinates; none when a
// transform makes that costly to know.
std::optional<Rect> coveredArea(const View& view) {
    Rect frame = view.presentationFrame();
    Rect area{0, 0, frame.width, frame.height};
    if (view.clipsToBounds()) return area;
    Point origin = view.presentationBoundsOrigin();
    for (const auto& subview : view.subviews()) {
        if (!isDrawn(*subview)) continue;
        if (!subview->presentationTransform().isIdentity()) return std::nullopt;
        auto covered = coveredArea(*subview);
        if (!covered) return std::nullopt;
        Rect place = subview->presentationFrame();
        area = area.united(covered->offsetBy(place.x - origin.x, place.y - origin.y));
    }
    return area;
}

// Whether an opaque subview covers all of `box` (the view's own area), so that the view's own
// background would never be seen.
bool coveredByOpaqueSubview(const View& view, Rect box) {
    Point origin = view.presentationBoundsOrigin();
    for (const auto& subview : view.subviews()) {
        if (subview->isHidden() || subview->presentationAlpha() < 1 || subview->cornerRadius() > 0 ||
            subview->presentationBackgroundColor().a < 1 || !subview->presentationTransform().isIdentity())
            continue;
        Rect place = subview->presentationFrame().offsetBy(-origin.x, -origin.y);
        if (place.x <= box.x && place.y <= box.y && place.maxX() >= box.maxX() && place.maxY() >= box.maxY())
            return true;
    }
    return false;
}

// Clips to `box` with corners of `radius`. A square box the device matrix neither turns nor skews
// clips at the whole pixels it touches: cairo blends a shape's edge pixels under a clip with
// fractional edges a little differently from under none, and a repaint whose damage lies inside
// the box drops such a clip, so its pixels would differ from those of a whole paint.
void clipTo(cairo_t* cr, Rect box, double radius) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (radius > 0 || matrix.xy != 0 || matrix.yx != 0) {
        Shapes::roundedRect(cr, box, radius);
        cairo_clip(cr);
        return;
    }
    double left = box.x, top = box.y, right = box.maxX(), bottom = box.maxY();
    cairo_user_to_device(cr, &left, &top);
    cairo_user_to_device(cr, &right, &bottom);
    cairo_identity_matrix(cr);
    const double x = std::floor(std::min(left, right)), y = std::floor(std::min(top, bottom));
    cairo_rectangle(cr, x, y, std::ceil(std::max(left, right)) - x, std::ceil(std::max(top, bottom)) - y);
    cairo_clip(cr);
    cairo_set_matrix(cr, &matrix);
}

// Fills a view's background where it shows: in each of `pieces` (device pixels), else all of it.
// One clip at a time: under a clip of several, cairo blends edge pixels a little differently.
void fillBackground(cairo_t* cr, Rect box, double radius, Color color, const std::vector<Rect>* pieces) {
    if (!pieces) {
        Shapes::fill(cr, box, radius, color);
        return;
    }
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    for (const Rect& piece : *pieces) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, piece.x, piece.y, piece.width, piece.height);
        cairo_clip(cr);
        cairo_set_matrix(cr, &matrix);
        Shapes::fill(cr, box, radius, color);
        cairo_restore(cr);
    }
}

// Starts decoding, side by side, the downloaded pictures of the views that `clip` (in the
// coordinates `view`'s box starts at `origin` in) may show, before painting meets them one by one.
// `matrix` takes those coordinates to the device's, where each picture is decoded at its size on
// screen; under a transform there is none, and those pictures are decoded as they are painted.
void decodePicturesSoon(const View& view, Point origin, const std::optional<Rect>& clip,
                        const std::optional<cairo_matrix_t>& matrix) {
    if (!isDrawn(view)) return;
    Rect frame = view.presentationFrame();
    if (clip && !Rect{origin.x, origin.y, frame.width, frame.height}.intersects(*clip) && !frame.isEmpty()) return;
    auto image = dynamic_cast<const ImageView*>(&view);
    if (image && image->imageData() && matrix)
        PicturePainter::decodeSoon(image->imageData(), {origin.x, origin.y, frame.width, frame.height},
                                   image->contentMode(), *matrix);
    Point bounds = view.presentationBoundsOrigin();
    for (const auto& subview : view.subviews()) {
        Rect place = subview->presentationFrame();
        // Where a transform moves a view is not cheap to know: all of it is taken as shown.
        bool moved = !subview->presentationTransform().isIdentity();
        decodePicturesSoon(*subview, {origin.x + place.x - bounds.x, origin.y + place.y - bounds.y},
                           moved ? std::nullopt : clip, moved ? std::nullopt : matrix);
    }
}

}  // namespace

Painter::Painter(double scale, PendingPictures pending) : scale_(scale > 0 ? scale : 1), pending_(pending) {}

void Painter::paint(cairo_t* cr, const View& view) const {
    double left, top, right, bottom;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    decodePicturesSoon(view, {0, 0}, Rect{left, top, right - left, bottom - top},
                       view.presentationTransform().isIdentity() ? std::optional(matrix) : std::nullopt);
    const Occlusion occlusion(view, matrix, deviceClip(cr));
    Rect frame = view.presentationFrame();
    cairo_save(cr);
    cairo_translate(cr, -frame.x, -frame.y);
    paintTree(cr, view, occlusion);
    cairo_restore(cr);
}

void Painter::paintTree(cairo_t* cr, const View& view, const Occlusion& occlusion) const {
    double alpha = view.presentationAlpha();
    if (!isDrawn(view)) return;
    Rect frame = view.presentationFrame();
    Transform transform = view.presentationTransform();
    Rect box{0, 0, frame.width, frame.height};
    double radius = view.cornerRadius();

    cairo_save(cr);
    cairo_translate(cr, frame.x, frame.y);
    if (!transform.isIdentity()) {
        // The transform turns the view around its centre, as the platform's does.
        cairo_translate(cr, frame.width / 2, frame.height / 2);
        cairo_matrix_t matrix{transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
        cairo_transform(cr, &matrix);
        cairo_translate(cr, -frame.width / 2, -frame.height / 2);
    }
    bool group = alpha < 1;
    if (group) {
        // The group is only as large as what the view covers, not the whole screen.
        if (auto covered = coveredArea(view)) clipTo(cr, *covered, 0);
        cairo_push_group(cr);
    }

    const bool covered = occlusion.covers(view);
    if (!covered && !coveredByOpaqueSubview(view, box))
        fillBackground(cr, box, radius, view.presentationBackgroundColor(), occlusion.backgroundShowsIn(view));
    cairo_save(cr);
    if (view.clipsToBounds()) clipTo(cr, box, radius);
    if (!covered) ContentPainter::paint(cr, view, box, pending_ == PendingPictures::Wait);
    Point origin = view.presentationBoundsOrigin();
    cairo_translate(cr, -origin.x, -origin.y);
    for (const auto& subview : view.subviews())
        if (mayBeVisible(cr, *subview)) paintTree(cr, *subview, occlusion);
    cairo_restore(cr);
    Shapes::strokeInside(cr, box, radius, view.borderWidth(), view.borderColor());

    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

std::shared_ptr<cairo_surface_t> Painter::renderWith(Size size, const std::function<void(cairo_t*)>& draw) const {
    int width = std::max(1, static_cast<int>(std::ceil(size.width * scale_)));
    int height = std::max(1, static_cast<int>(std::ceil(size.height * scale_)));
    std::shared_ptr<cairo_surface_t> surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                             cairo_surface_destroy};
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale_, scale_);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

std::shared_ptr<cairo_surface_t> Painter::render(const View& view) const {
    return renderWith(view.presentationFrame().size(), [&](cairo_t* cr) { paint(cr, view); });
}

bool Painter::writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        log("snapshot: cannot write {}: {}", file.string(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::vector<Rect> Painter::pixelsOf(const std::vector<Rect>& rects, Size pixels) const {
    std::vector<Rect> whole;
    for (const Rect& r : rects) {
        double left = std::max(0.0, std::floor(r.x * scale_)), top = std::max(0.0, std::floor(r.y * scale_));
        double right = std::min(pixels.width, std::ceil(r.maxX() * scale_));
        double bottom = std::min(pixels.height, std::ceil(r.maxY() * scale_));
        if (right > left && bottom > top) whole.push_back({left, top, right - left, bottom - top});
    }
    return whole;
}

void Painter::repaint(cairo_t* cr, const Window& window, const std::vector<Rect>& damage) const {
    // One rectangle at a time: under a clip of several, cairo blends the edge pixels of shapes a
    // little differently from a whole paint.
    for (const Rect& r : damage) {
        // An opaque window covers what was there; a translucent one is shown over white.
        if (window.backgroundColor().a < 1) {
            cairo_save(cr);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        paintCovering(cr, window, r);
    }
}

void Painter::paintCovering(cairo_t* cr, const Window& window, Rect area) const {
    const Size size = window.frame().size();
    const double width = size.width * scale_, height = size.height * scale_;
    const double right = std::floor(width), bottom = std::floor(height);
    // What the window shows moved right or down by (dx, dy) pixels, in `part` of `area`.
    auto paintPart = [&](Rect part, double dx, double dy) {
        part = part.intersection(area);
        if (part.isEmpty()) return;
        cairo_save(cr);
        cairo_rectangle(cr, part.x, part.y, part.width, part.height);
        cairo_clip(cr);
        cairo_translate(cr, dx, dy);
        cairo_scale(cr, scale_, scale_);
        paint(cr, window);
        cairo_restore(cr);
    };
    const double shiftX = std::ceil(width) - width, shiftY = std::ceil(height) - height;
    const double beyond = std::max(area.maxX(), area.maxY());
    paintPart({0, 0, right, bottom}, 0, 0);
    paintPart({right, 0, beyond, bottom}, shiftX, 0);
    paintPart({0, bottom, right, beyond}, 0, shiftY);
    paintPart({right, bottom, beyond, beyond}, shiftX, shiftY);
}

std::shared_ptr<cairo_surface_t> Painter::render(const Window& window) const {
    return renderWith(window.frame().size(), [&](cairo_t* cr) {
        cairo_surface_t* target = cairo_get_target(cr);
        cairo_identity_matrix(cr);
        paintCovering(cr, window,
                      {0, 0, static_cast<double>(cairo_image_surface_get_width(target)),
                       static_cast<double>(cairo_image_surface_get_height(target))});
    });
}

Painter::Update Painter::update(cairo_surface_t* pixels, const Window& window, const Window::Changes& changes) const {
    MovedPixels moved = movePixels(pixels, scale_, changes.moves);
    std::vector<Rect> changed = changes.rects;
    for (const ContentMove& move : changes.moves) {
        const auto view = move.view.lock();
        const auto cut = view ? cutByEdges(*view, move.area, move.shift(), scale_) : std::nullopt;
        if (cut)
            changed.insert(changed.end(), cut->begin(), cut->end());
        else
            changed.push_back(move.area);
    }
    const Size size{static_cast<double>(cairo_image_surface_get_width(pixels)),
                    static_cast<double>(cairo_image_surface_get_height(pixels))};
    std::vector<Rect> damage = pixelsOf(changed, size);
    damage.insert(damage.end(), moved.stale.begin(), moved.stale.end());
    cairo_t* cr = cairo_create(pixels);
    repaint(cr, window, damage);
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
    return {std::move(moved.copied), std::move(damage)};
}

void Painter::paint(cairo_t* cr, const Window& window) const {
    paint(cr, static_cast<const View&>(window));
    const Keyboard& keyboard = Keyboard::shared();
    if (keyboard.isShownIn(window)) KeyboardPicture::paint(cr, keyboard.frame(), keyboard.keys());
}

bool Painter::snapshot(const Window& window, const std::filesystem::path& file) const {
    return writePng(render(window).get(), file);
}

bool Painter::snapshot(const View& view, const std::filesystem::path& file) const {
    return writePng(render(view).get(), file);
}

}  // namespace kit
