#include "kit/shell/WindowScale.h"

#include <array>
#include <cmath>

namespace kit {
namespace {

// Largest first. Whole and half pixels keep hairlines and text crisp.
constexpr std::array kScales{2.0, 1.5, 1.0, 0.75, 0.5};

}  // namespace

int windowPixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale)); }

double fittingScale(Size screen, Size usableArea, Size decorations) {
    for (double scale : kScales)
        if (windowPixels(screen.width, scale) + decorations.width <= usableArea.width &&
            windowPixels(screen.height, scale) + decorations.height <= usableArea.height)
            return scale;
    return kScales.back();
}

}  // namespace kit
