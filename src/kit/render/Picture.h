#pragma once

#include <memory>
#include <string_view>

#include <cairo.h>

#include "kit/ui/Geometry.h"

namespace kit {

// A decoded picture ready to paint: a cairo image surface and how many pixels make a point.
class Picture {
public:
    // Decodes PNG, JPEG, GIF or BMP bytes; nothing for bytes that are not a picture or that
    // would decode to an unreasonably large one.
    static std::shared_ptr<Picture> decode(std::string_view bytes, double pixelsPerPoint = 1);

    Picture(cairo_surface_t* surface, double pixelsPerPoint);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_surface_t* surface() const { return surface_; }
    double pixelsPerPoint() const { return pixelsPerPoint_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The natural size in points.
    Size size() const;

private:
    cairo_surface_t* surface_;
    double pixelsPerPoint_;
};

}  // namespace kit
