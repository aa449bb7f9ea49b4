#pragma once

#include <string>

#include <cairo.h>

#include "kit/ui/Color.h"
#include "kit/ui/Geometry.h"

namespace kit {

// Small cairo drawing steps the painters share.
class Shapes {
public:
    static void setColor(cairo_t* cr, Color color);
    // Adds a rectangle with corners of `radius` (clamped to half the shorter side) to the path.
    static void roundedRect(cairo_t* cr, Rect rect, double radius);
    static void fill(cairo_t* cr, Rect rect, double radius, Color color);
    // A border drawn inside the rectangle's edge.
    static void strokeInside(cairo_t* cr, Rect rect, double radius, double width, Color color);
    // Stands in for a picture the resources lack: a grey box with a cross and the picture's name.
    static void missingPicture(cairo_t* cr, Rect rect, const std::string& name);
};

}  // namespace kit
