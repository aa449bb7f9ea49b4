#include "kit/render/Shapes.h"

#include <algorithm>
#include <numbers>

#include <pango/pangocairo.h>

#include "kit/ui/TextLayout.h"

namespace kit {

void Shapes::setColor(cairo_t* cr, Color color) { cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a); }

void Shapes::roundedRect(cairo_t* cr, Rect rect, double radius) {
    // Keeps the arcs from overlapping: a 40x20 rectangle with radius 15 gets 10, its short sides
    // whole semicircles; a negative radius becomes 0.
    radius = std::clamp(radius, 0.0, std::min(rect.width, rect.height) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        return;
    }
    constexpr double pi = std::numbers::pi;
    // Without a new sub-path the first arc would be joined by a line to the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, rect.maxX() - radius, rect.y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, rect.maxX() - radius, rect.maxY() - radius, radius, 0, pi / 2);
    cairo_arc(cr, rect.x + radius, rect.maxY() - radius, radius, pi / 2, pi);
    cairo_arc(cr, rect.x + radius, rect.y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void Shapes::fill(cairo_t* cr, Rect rect, double radius, Color color) {
    if (color.isClear() || rect.isEmpty()) return;
    roundedRect(cr, rect, radius);
    setColor(cr, color);
    cairo_fill(cr);
}

void Shapes::strokeInside(cairo_t* cr, Rect rect, double radius, double width, Color color) {
    if (width <= 0 || color.isClear() || rect.isEmpty()) return;
    // The stroke is centred on its path, so insetting by half the width keeps it inside: width 2
    // on 0,0,10,10 strokes 1,1,8,8, the radius one less.
    double half = width / 2;
    roundedRect(cr, rect.insetBy(half, half), std::max(radius - half, 0.0));
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Shapes::missingPicture(cairo_t* cr, Rect rect, const std::string& name) {
    if (rect.isEmpty()) return;
    // The clip keeps the cross and label inside; restore drops the clip and the colour.
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    fill(cr, rect, 0, Color::rgb(236, 236, 236));
    cairo_move_to(cr, rect.x, rect.y);
    cairo_line_to(cr, rect.maxX(), rect.maxY());
    cairo_move_to(cr, rect.maxX(), rect.y);
    cairo_line_to(cr, rect.x, rect.maxY());
    setColor(cr, Color::rgb(200, 200, 200));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    strokeInside(cr, rect, 0, 1, Color::rgb(190, 190, 190));
    TextLayout::Style style;
    // A 40-point box gives 10-point text; 100 gives 11, 16 gives 6.
    style.font = Font::system(std::clamp(rect.height / 4, 6.0, 11.0));
    style.color = Color::rgb(120, 120, 120);
    style.alignment = TextAlignment::Center;
    style.numberOfLines = 2;
    TextLayout label(name, nullptr, style, rect.width);
    cairo_move_to(cr, rect.x, rect.midY() - label.size().height / 2);
    pango_cairo_show_layout(cr, label.pangoLayout());
    cairo_restore(cr);
}

}  // namespace kit
