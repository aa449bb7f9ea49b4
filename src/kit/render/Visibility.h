#pragma once

#include "kit/ui/View.h"

namespace kit {

// Views this transparent are not drawn (nor hit by touches).
inline constexpr double kInvisibleAlpha = 0.01;

// Whether a view, and so its subviews, is drawn at all.
inline bool isDrawn(const View& view) { return !view.isHidden() && view.presentationAlpha() >= kInvisibleAlpha; }

}  // namespace kit
