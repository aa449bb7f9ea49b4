#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

// The cart buttons of the product lists: a copy of the product's picture flies from the cell to
// the cart tab for a second while a toast confirms at once; when it lands the product record goes
// into the cart and the copy is removed.
class FlyToCart {
public:
    FlyToCart() = delete;

    static constexpr double duration = 1.0;

    // `start` is where the copy starts, in the coordinates of `screenView`. The record is the
    // copy taken at the tap, so a reload during the flight cannot change what enters the cart.
    static void start(kit::View& screenView, const kit::ImageView& picture, kit::Rect start, kit::Json record);
};
