#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

// A small RGB raster the sandbox draws its own pictures on (products, banners, avatars) and
// writes as PNG, so that no artwork of anyone else is served.
class PngPicture {
public:
    PngPicture(int width, int height);

    void fill(std::uint32_t rgb);
    void fillRect(int x, int y, int width, int height, std::uint32_t rgb);
    void fillCircle(int centreX, int centreY, int radius, std::uint32_t rgb);

    // The PNG file bytes (8-bit RGB, stored deflate blocks: simple, and small enough at these sizes).
    std::string encode() const;

private:
    void put(int x, int y, std::uint32_t rgb);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Draws the picture named by an address under "/sandbox/img/" ("product-3-1.png", "banner-2.png",
// "avatar-7.png", anything else): the same name always gives the same picture.
std::string drawNamedPicture(const std::string& name);

}  // namespace sandbox
