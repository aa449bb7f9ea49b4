/*
 * Builds ARGB32 cairo pictures in memory, reads single pixels back from a picture's surface, and
 * passes pictures through PNG files with kit::Imaging and kit::Picture::decode.
 */
#include "TestPictures.h"

#include "kit/render/Imaging.h"

#include <fstream>
#include <sstream>

namespace TestPictures {

std::shared_ptr<kit::Picture> halves(int width, int height, std::uint32_t left, std::uint32_t right) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Flushing before writing to the data directly, and marking it dirty afterwards, keeps cairo
    // in step with the pixels changed behind its back.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = x < width / 2 ? left : right;
    cairo_surface_mark_dirty(surface);
    return std::make_shared<kit::Picture>(surface, 1);
}

std::uint32_t pixel(const kit::Picture& picture, int x, int y) {
    cairo_surface_flush(picture.surface());
    const unsigned char* data = cairo_image_surface_get_data(picture.surface());
    // Rows are stride bytes apart, and the stride can exceed width times 4, so the row start is
    // found first and then indexed by x.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(picture.surface()))[x];
}

void writePng(const std::filesystem::path& file, int width, int height) {
    kit::Imaging::writePNG(*halves(width, height), file);
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::shared_ptr<kit::Picture> readPng(const std::filesystem::path& file) {
    return kit::Picture::decode(contents(file));
}

}  // namespace TestPictures
