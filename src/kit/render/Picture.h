#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "kit/ui/Geometry.h"

namespace kit {

// A size in whole device pixels.
struct PixelSize {
    int width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    auto operator<=>(const PixelSize&) const = default;
};

// A decoded picture ready to paint: a cairo image surface and how many pixels make a point.
class Picture {
public:
    // Decodes PNG, JPEG, GIF or BMP bytes; nothing for bytes that are not a picture or that
    // would decode to an unreasonably large one.
    static std::shared_ptr<Picture> decode(std::string_view bytes, double pixelsPerPoint = 1);
    // The size in points decode() would give at one pixel per point, read from the header alone;
    // none where decode() would give nothing.
    static std::optional<Size> sizeOf(std::string_view bytes);

    Picture(cairo_surface_t* surface, double pixelsPerPoint);
    // A picture whose size in points is not its pixels at one scale (one resampled out of its
    // proportions).
    Picture(cairo_surface_t* surface, double pixelsPerPoint, Size size);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_surface_t* surface() const { return surface_; }
    double pixelsPerPoint() const { return pixelsPerPoint_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The natural size in points.
    Size size() const { return size_; }

    // The picture resampled to `width` x `height` pixels, made once for a size and kept (for the
    // last few sizes asked), so that a picture on screen is not scaled again on every frame. The
    // thread that decoded a picture may ask before sharing it; once shared, the painting thread alone.
    cairo_surface_t* scaledTo(int width, int height) const;
    // A picture of its own, resampled as scaledTo() does to `size` pixels, of the same size in
    // points. Any thread may ask, as long as no other thread paints this picture meanwhile.
    std::shared_ptr<Picture> resampled(PixelSize size) const;

private:
    struct Scaled {
        int width = 0, height = 0;
        std::shared_ptr<cairo_surface_t> surface;
    };

    cairo_surface_t* surface_;
    double pixelsPerPoint_;
    Size size_;
    mutable std::vector<Scaled> scaled_;
};

}  // namespace kit
