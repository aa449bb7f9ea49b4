#pragma once

#include "kit/ui/Geometry.h"

namespace kit {

// How many pixels a point takes in the desktop window: the largest of 2, 1.5, 1, 0.75 and 0.5
// at which the screen's points, with the window's decorations around them, fit the usable area
// of the display (its size less panels and docks), so that every part of the screen can be seen
// and clicked; 0.5 when none fits. Sizes in pixels except `screen`, in points.
double fittingScale(Size screen, Size usableArea, Size decorations);

// The window's size in whole pixels for the screen at `scale`.
int windowPixels(double points, double scale);

}  // namespace kit
