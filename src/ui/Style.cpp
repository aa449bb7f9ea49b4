/*
 * Scales design lengths by a screen's width over the design width: scaled(20) on a 414-wide screen
 * is 20 × 414 / 375 = 22.08, and scaledNarrow(20) on a 375-wide one is 23.4375.
 */
#include "ui/Style.h"

#include "kit/ui/Screen.h"

namespace {

constexpr double designWidth = 375;
constexpr double narrowDesignWidth = 320;

}  // namespace

double scaled(double points) { return scaled(points, kit::Screen::main().width()); }

double scaled(double points, double screenWidth) { return points * screenWidth / designWidth; }

double scaledNarrow(double points) { return scaledNarrow(points, kit::Screen::main().width()); }

double scaledNarrow(double points, double screenWidth) { return points * screenWidth / narrowDesignWidth; }
