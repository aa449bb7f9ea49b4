#include "kit/render/Picture.h"

#include <algorithm>
#include <cstdint>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace kit {
namespace {
// A picture larger than this is refused rather than allocated (a hostile header can claim any size).
constexpr long long kMaxPixels = 4096LL * 4096LL;
constexpr int kMaxSide = 8192;
// A picture is usually shown at one or two sizes (a list cell, a detail page).
constexpr size_t kKeptSizes = 3;

// `source` at half its size (rounded up), each pixel the mean of the four it covers, as a bilinear
// resampling to exactly half the size gives, at a fraction of its cost; the last row and column of
// an odd side stand for the missing ones.
std::shared_ptr<cairo_surface_t> halved(cairo_surface_t* source) {
    const int sourceWidth = cairo_image_surface_get_width(source),
              sourceHeight = cairo_image_surface_get_height(source);
    const int width = (sourceWidth + 1) / 2, height = (sourceHeight + 1) / 2;
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                             cairo_surface_destroy);
    // Out of memory: an error surface, which draws nothing.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(source);
    const unsigned char* from = cairo_image_surface_get_data(source);
    const int fromStride = cairo_image_surface_get_stride(source);
    unsigned char* to = cairo_image_surface_get_data(surface.get());
    const int toStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const auto* top = reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(2 * y) * fromStride);
        const auto* bottom = reinterpret_cast<const uint32_t*>(
            from + static_cast<ptrdiff_t>(std::min(2 * y + 1, sourceHeight - 1)) * fromStride);
        auto* row = reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * toStride);
        for (int x = 0; x < width; ++x) {
            const int left = 2 * x, right = std::min(2 * x + 1, sourceWidth - 1);
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = ((top[left] >> shift) & 0xff) + ((top[right] >> shift) & 0xff) +
                               ((bottom[left] >> shift) & 0xff) + ((bottom[right] >> shift) & 0xff);
                pixel |= (sum / 4) << shift;
            }
            row[x] = pixel;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// `source` resampled bilinearly to `width` x `height` pixels.
std::shared_ptr<cairo_surface_t> bilinear(cairo_surface_t* source, int width, int height) {
    std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                             cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, static_cast<double>(width) / cairo_image_surface_get_width(source),
                static_cast<double>(height) / cairo_image_surface_get_height(source));
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// `source` at `width` x `height` pixels (itself at its own size). A strong shrink halves the
// picture (each pixel the mean of four) until it is less than twice the size asked, then
// resamples: as smooth as a wide filter at a fraction of its cost.
std::shared_ptr<cairo_surface_t> shrunkOrGrown(cairo_surface_t* source, int width, int height) {
    std::shared_ptr<cairo_surface_t> surface(cairo_surface_reference(source), cairo_surface_destroy);
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    while (w >= 2 * width && h >= 2 * height) {
        w = (w + 1) / 2;
        h = (h + 1) / 2;
        surface = halved(surface.get());
    }
    if (w != width || h != height) surface = bilinear(surface.get(), width, height);
    return surface;
}
}  // namespace

std::optional<Size> Picture::sizeOf(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                               &height, &channels))
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return std::nullopt;
    return Size{static_cast<double>(width), static_cast<double>(height)};
}

std::shared_ptr<Picture> Picture::decode(std::string_view bytes, double pixelsPerPoint) {
    if (pixelsPerPoint <= 0 || !sizeOf(bytes)) return nullptr;
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!rgba) return nullptr;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        stbi_image_free(rgba);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        const stbi_uc* source = rgba + static_cast<ptrdiff_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, source += 4) {
            // cairo wants native-endian ARGB with the alpha multiplied in.
            uint32_t a = source[3];
            uint32_t r = source[0] * a / 255, g = source[1] * a / 255, b = source[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    stbi_image_free(rgba);
    return std::make_shared<Picture>(surface, pixelsPerPoint);
}

Picture::Picture(cairo_surface_t* surface, double pixelsPerPoint)
    : Picture(surface, pixelsPerPoint,
              {cairo_image_surface_get_width(surface) / pixelsPerPoint,
               cairo_image_surface_get_height(surface) / pixelsPerPoint}) {}

Picture::Picture(cairo_surface_t* surface, double pixelsPerPoint, Size size)
    : surface_(surface), pixelsPerPoint_(pixelsPerPoint), size_(size) {}

Picture::~Picture() { cairo_surface_destroy(surface_); }

int Picture::pixelWidth() const { return cairo_image_surface_get_width(surface_); }

int Picture::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

cairo_surface_t* Picture::scaledTo(int width, int height) const {
    if (width == pixelWidth() && height == pixelHeight()) return surface_;
    for (const Scaled& kept : scaled_)
        if (kept.width == width && kept.height == height) return kept.surface.get();
    auto surface = shrunkOrGrown(surface_, width, height);
    if (scaled_.size() >= kKeptSizes) scaled_.erase(scaled_.begin());
    scaled_.push_back({width, height, surface});
    return surface.get();
}

std::shared_ptr<Picture> Picture::resampled(PixelSize size) const {
    if (size.isEmpty()) return nullptr;
    auto surface = shrunkOrGrown(surface_, size.width, size.height);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // The picture keeps its own reference; the shared one goes with `surface`.
    return std::make_shared<Picture>(cairo_surface_reference(surface.get()),
                                     pixelsPerPoint_ * size.width / pixelWidth(), size_);
}

}  // namespace kit
