#include "kit/shell/WindowScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowScale, TheLargestScaleAtWhichTheScreenAndItsDecorationsFitTheUsableArea) {
    const kit::Size phone{375, 667};
    struct Case {
        kit::Size usable, decorations;
        double scale;
    };
    const std::vector<Case> cases = {
        {{2560, 1400}, {0, 0}, 2},     // a large display
        {{750, 1334}, {0, 0}, 2},      // exactly the window's size
        {{749, 1334}, {0, 0}, 1.5},    // a pixel too narrow
        {{1920, 1080}, {0, 0}, 1.5},   // 563 x 1001 pixels
        {{1280, 1024}, {0, 0}, 1.5},   //
        {{1920, 1040}, {2, 31}, 1.5},  // a panel and a title bar still leave room
        {{1680, 1010}, {2, 31}, 1},    // ... but not here
        {{500, 2000}, {0, 0}, 1},      // narrow: the width decides
        {{1366, 728}, {2, 31}, 1},     //
        {{1024, 600}, {0, 0}, 0.75},   // 282 x 501 pixels
        {{640, 480}, {0, 0}, 0.5},     //
        {{200, 100}, {0, 0}, 0.5},     // nothing fits: the smallest
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::fittingScale(phone, c.usable, c.decorations), c.scale)
            << c.usable.width << "x" << c.usable.height << " less " << c.decorations.width << "x"
            << c.decorations.height;
}

TEST(WindowScale, AWindowCoversEveryPixelItsPointsTouch) {
    EXPECT_EQ(kit::windowPixels(375, 1.5), 563);
    EXPECT_EQ(kit::windowPixels(667, 1.5), 1001);
    EXPECT_EQ(kit::windowPixels(667, 2), 1334);
}

}  // namespace
