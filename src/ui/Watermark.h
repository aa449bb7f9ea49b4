#pragma once

#include "kit/render/Picture.h"
#include "kit/ui/Geometry.h"

#include <memory>

// The shop's mark ("water_mark1") stamped on pictures that leave the application: shared
// screenshots carry it as a band across the bottom, bask photos across their middle.
class Watermark {
public:
    Watermark() = delete;

    static constexpr const char* imageName = "water_mark1";

    // A 5:2 band 20 points in from the left, right and bottom edges of a picture of `size`.
    static kit::Rect bottomBand(kit::Size size);
    // A 5:2 band half as wide as a picture of `size`, centred across, resting on its middle line.
    static kit::Rect centreBand(kit::Size size);

    // `picture` at its own size in points with the mark drawn into `band`; nothing when the mark
    // or the canvas cannot be had.
    static std::shared_ptr<kit::Picture> stamped(const kit::Picture& picture, kit::Rect band);
};
