#pragma once

#include <cairo.h>

#include "kit/ui/Geometry.h"

namespace kit {

// The on-screen keyboard as a person sees it while typing: a grey panel of key rows. Typing
// itself comes from the desktop keyboard or the automation console.
class KeyboardPicture {
public:
    static void paint(cairo_t* cr, Rect frame);
};

}  // namespace kit
