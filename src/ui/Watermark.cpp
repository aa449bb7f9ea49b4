/*
 * Computes the two bands a mark is drawn into and draws the stored mark over a picture, giving
 * null when the mark cannot be loaded.
 */
#include "ui/Watermark.h"

#include "kit/render/Imaging.h"
#include "kit/render/PictureStore.h"

kit::Rect Watermark::bottomBand(kit::Size size) {
    const double width = size.width - 40;
    // For a 300×600 picture: width 260, height 104, and y is 600 − 104 − 20 = 476.
    const double height = 2 * width / 5;
    return {20, size.height - height - 20, width, height};
}

kit::Rect Watermark::centreBand(kit::Size size) {
    // For a 300×600 picture the band is 150×60 at (75, 240), so its bottom edge lies on y = 300.
    return {size.width / 4, size.height / 2 - size.width / 5, size.width / 2, size.width / 5};
}

std::shared_ptr<kit::Picture> Watermark::stamped(const kit::Picture& picture, kit::Rect band) {
    const auto mark = kit::PictureStore::shared().named(imageName);
    if (!mark) return nullptr;
    return kit::Imaging::overlaid(picture, *mark, band);
}
