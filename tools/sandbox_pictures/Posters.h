#pragma once

#include "Canvas.h"
#include "ProductArt.h"

#include <optional>
#include <string>

namespace pictures {

// Banners fill the home carousel: 375x146 points, drawn at scale 2.
inline constexpr int kBannerWidth = 750;
inline constexpr int kBannerHeight = 292;
// Faces stand for users beside their names: up to 70 points, drawn at scale 2 and a little over.
inline constexpr int kFaceSize = 160;
inline constexpr int kFaceCount = 12;

// A banner on a ground of `ground` with its title on the left and, on the right, the product it
// opens (or, with no product, a heap of coins and a gift).
void drawBanner(const Canvas& canvas, const std::string& title, Rgb ground, const std::optional<ProductLook>& product);

// Face number `index` (0 to kFaceCount - 1): a figure on a ground of its own colour.
void drawFace(const Canvas& canvas, int index);

// A wrapped gift, for any picture the sandbox has nothing better for.
void drawPlaceholder(const Canvas& canvas);

}  // namespace pictures
