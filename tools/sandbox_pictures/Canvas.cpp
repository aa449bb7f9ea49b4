/*
 * Canvas owns a cairo image surface and its drawing context, and draws pictures in two steps. Path
 * builders such as roundedRect and ellipse only add geometry, and painters such as fill, fillBlend
 * and stroke then consume the current path. The fill helpers pair one builder with fill. Text goes
 * through Pango layouts bound to the same context. save writes the result as a PNG.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace

Rgb hex(const std::string& text) {
    // Any text that is not '#' plus six characters returns a default-constructed Rgb. For example,
    // "#ff8000" gives r=1.0, g=128/255≈0.502 and b=0.
    if (text.size() != 7 || text[0] != '#') return {};
    const long value = std::strtol(text.c_str() + 1, nullptr, 16);
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

Rgb shade(Rgb c, double amount) {
    // A positive amount moves toward white, and zero or a negative amount moves toward black. For
    // example, r=0.2 with amount 0.75 gives 0.2+0.8*0.75=0.8, while amount -0.5 gives 0.1.
    const double target = amount > 0 ? 1.0 : 0.0;
    const double t = std::clamp(std::fabs(amount), 0.0, 1.0);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), cairo_destroy) {
    // RGB24 has no alpha channel, so the canvas is painted white to give it a known, opaque
    // background. The round joins and caps set here apply to every later stroke.
    cairo_set_antialias(cr(), CAIRO_ANTIALIAS_BEST);
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
    fillRect(0, 0, width, height, {1, 1, 1});
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) const {
    // The radius is capped at half the shorter side so opposite corner arcs never overlap. For
    // example, w=40, h=10 and radius 8 give r=5.
    const double r = std::min({radius, w / 2, h / 2});
    // A new sub-path stops the first arc from being joined by a line to any earlier current point.
    cairo_new_sub_path(cr());
    cairo_arc(cr(), x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr(), x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr(), x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr(), x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr());
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) const {
    // Cairo stores the path in device space, so restoring the matrix keeps the ellipse shape while
    // later strokes use an unscaled line width.
    cairo_save(cr());
    cairo_translate(cr(), cx, cy);
    cairo_scale(cr(), rx, ry);
    cairo_new_sub_path(cr());
    cairo_arc(cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr());
}

void Canvas::fill(Rgb colour) const {
    setColour(cr(), colour);
    cairo_fill(cr());
}

void Canvas::fillBlend(Rgb from, Rgb to, double x, double y, double w, double h, bool across) const {
    // The gradient runs along the width when across is true, and along the height otherwise.
    cairo_pattern_t* blend =
        across ? cairo_pattern_create_linear(x, y, x + w, y) : cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgba(blend, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(blend, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr(), blend);
    cairo_fill(cr());
    cairo_pattern_destroy(blend);
}

void Canvas::stroke(Rgb colour, double width) const {
    setColour(cr(), colour);
    cairo_set_line_width(cr(), width);
    cairo_stroke(cr());
}

void Canvas::fillRect(double x, double y, double w, double h, Rgb colour) const {
    cairo_rectangle(cr(), x, y, w, h);
    fill(colour);
}

void Canvas::fillRounded(double x, double y, double w, double h, double radius, Rgb colour) const {
    roundedRect(x, y, w, h, radius);
    fill(colour);
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgb colour) const {
    ellipse(cx, cy, radius, radius);
    fill(colour);
}

void Canvas::groundShadow(double cx, double cy, double rx, double ry, double strength) const {
    cairo_save(cr());
    cairo_translate(cr(), cx, cy);
    cairo_scale(cr(), rx, ry);
    // In the scaled space a unit circle becomes the rx by ry ellipse. Its alpha fades from
    // strength at the centre to 0 at the edge.
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0, 0, 0, 0, strength);
    cairo_pattern_add_color_stop_rgba(soft, 1, 0, 0, 0, 0);
    cairo_set_source(cr(), soft);
    cairo_arc(cr(), 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr());
    cairo_pattern_destroy(soft);
    cairo_restore(cr());
}

void Canvas::backdrop(Rgb top) const {
    cairo_rectangle(cr(), 0, 0, width_, height_);
    // The fill blends from top to a colour 75% of the way toward white.
    fillBlend(top, shade(top, 0.75), 0, 0, width_, height_);
}

namespace {

using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Layout layoutOf(cairo_t* cr, const std::string& text, double size, bool bold) {
    Layout layout(pango_cairo_create_layout(cr), g_object_unref);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    // The size is an absolute pixel size, converted to Pango units.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    // The layout keeps its own copy of the description, so the description can be freed here.
    pango_font_description_free(font);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

}  // namespace

void Canvas::text(const std::string& text, double cx, double y, double size, Rgb colour, bool bold) const {
    const Layout layout = layoutOf(cr(), text, size, bold);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    // Dividing the integer pixel width by 2.0 keeps half pixels, which centres the text on cx. The
    // layout's top edge sits at y.
    cairo_move_to(cr(), cx - w / 2.0, y);
    setColour(cr(), colour);
    pango_cairo_show_layout(cr(), layout.get());
}

double Canvas::textAt(const std::string& text, double x, double y, double size, Rgb colour, double width,
                      bool bold) const {
    const Layout layout = layoutOf(cr(), text, size, bold);
    // Lines wrap at word boundaries to the given width, and fall back to breaking between
    // characters when one word is too long.
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    cairo_move_to(cr(), x, y);
    setColour(cr(), colour);
    pango_cairo_show_layout(cr(), layout.get());
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    // The method returns the pixel width of the wrapped layout, not its height.
    return w;
}

bool Canvas::save(const std::string& path) const {
    // Pending drawing is flushed so the PNG holds everything drawn. Any cairo write error returns
    // false.
    cairo_surface_flush(surface_.get());
    return cairo_surface_write_to_png(surface_.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pictures
