#pragma once

#include "Canvas.h"

#include <string>

namespace pictures {

// How a product of the seed catalogue is drawn: its kind ("phone", "tablet", "earphones",
// "laptop", "monitor", "washer", "air-fryer", "robot-vacuum", "fuel-card", "phone-card",
// "charger"), its main colour and, for cards, the value printed on them.
struct ProductLook {
    std::string kind;
    Rgb tint;
    std::string faceValue;
};

// Product pictures are square, `kProductSize` pixels a side (a 375-point wide view at scale 2),
// with the product inside the middle `kProductBand` pixels of height, so that a 375x200 carousel,
// which fills its width and crops the rest, still shows all of it.
inline constexpr int kProductSize = 750;
inline constexpr int kProductBand = 400;

// Draws view `view` (1, 2, 3: front, back or detail, another arrangement) of a product in the
// 750x750 space of the canvas's current transformation, without a backdrop.
void drawProduct(const Canvas& canvas, const ProductLook& look, int view);

// Whether `kind` is one drawProduct knows.
bool knownKind(const std::string& kind);

}  // namespace pictures
