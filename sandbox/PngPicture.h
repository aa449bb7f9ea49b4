#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

// A plain black RGB raster written as PNG with no library: the smallest valid picture of a
// given size, for requests that carry pictures (uploads in tests).
class PngPicture {
public:
    PngPicture(int width, int height);

    // The PNG file bytes (8-bit RGB, stored deflate blocks: simple, and small enough at these sizes).
    std::string encode() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace sandbox
