#pragma once

#include "kit/ui/Font.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace kit {

// What every TextLayout is made in.
struct LayoutBasis {
    PangoContext* context = nullptr;
    // The factor that brings the house typeface's own line height to Typeface::lineHeight.
    double lineHeightFactor = 1;
};

// The basis of every layout: the one TextLayout::prepareFontsInBackground() made ready on a
// thread of its own when there is one (used by the laying-out thread alone once handed over),
// else a new one.
const LayoutBasis& sharedLayoutBasis();

// `font` as the house typeface (see Typeface) at its weight and size, whatever family a screen
// names; the caller frees it.
PangoFontDescription* describeFont(const Font& font);

}  // namespace kit
