#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace pictures {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// "#rrggbb"; black for anything else.
Rgb hex(const std::string& text);
// `colour` mixed toward white (amount > 0) or black (amount < 0), |amount| up to 1.
Rgb shade(Rgb colour, double amount);

// A picture being drawn: a cairo image surface with its context, antialiased throughout, and
// the shapes every drawing here is made of.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_.get(); }

    // Paths (filled or stroked by the calls below).
    void roundedRect(double x, double y, double w, double h, double radius) const;
    void ellipse(double cx, double cy, double rx, double ry) const;

    void fill(Rgb colour) const;
    // Fills with a top-to-bottom (or, when `across`, left-to-right) blend from `from` to `to`.
    void fillBlend(Rgb from, Rgb to, double x, double y, double w, double h, bool across = false) const;
    void stroke(Rgb colour, double width) const;

    void fillRect(double x, double y, double w, double h, Rgb colour) const;
    void fillRounded(double x, double y, double w, double h, double radius, Rgb colour) const;
    void fillCircle(double cx, double cy, double radius, Rgb colour) const;
    // A soft shadow on the ground under an object centred at `cx`.
    void groundShadow(double cx, double cy, double rx, double ry, double strength = 0.25) const;
    // The light backdrop of a product picture: a blend from `top` to a paler floor.
    void backdrop(Rgb top) const;

    // Text centred on `cx`, its top at `y`, in the house's CJK sans face of `size` pixels.
    void text(const std::string& text, double cx, double y, double size, Rgb colour, bool bold = true) const;
    // Text starting at `x` (left aligned), at most `width` wide before wrapping; the width drawn.
    double textAt(const std::string& text, double x, double y, double size, Rgb colour, double width,
                  bool bold = true) const;

    // Writes the picture as PNG; false when it could not be written.
    bool save(const std::string& path) const;

private:
    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

}  // namespace pictures
