#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ViewController.h"

// The cart buttons of the product lists: a copy of the product's picture flies from the cell to
// the cart tab's item for a second while a toast confirms at once; when it lands the product
// record goes into the cart and the copy is removed.
class FlyToCart {
public:
    FlyToCart() = delete;

    static constexpr double duration = 1.0;
    // The copy lands as a square of this side over the item's middle, resting on the bar's bottom.
    static constexpr double landingSide = 50;

    // `start` is where the copy starts, in the coordinates of `screen`'s view. The record is the
    // copy taken at the tap, so a reload during the flight cannot change what enters the cart.
    // Outside tabs with a cart item the copy fades where it starts.
    static void start(kit::ViewController& screen, const kit::ImageView& picture, kit::Rect start, kit::Json record);
};
