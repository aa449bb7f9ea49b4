#pragma once

#include <cairo.h>

#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/KeyboardLayout.h"

namespace kit {

// The on-screen keyboard as a person sees it while typing: a grey panel of labelled keys, laid
// out by KeyboardLayout for the field being edited.
class KeyboardPicture {
public:
    static void paint(cairo_t* cr, Rect frame, const std::vector<KeyboardKey>& keys);
};

}  // namespace kit
