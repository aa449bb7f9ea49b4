#pragma once

#include <cairo.h>

#include "kit/ui/Geometry.h"

namespace kit {

class View;

// Draws what a view shows besides its background and subviews: a label's text, a picture, a
// button's title and image, a text field's text, placeholder and caret.
class ContentPainter {
public:
    // `box` is the view's own rectangle (0, 0, width, height). A downloaded picture still being
    // decoded is waited for when `waitForPictures`, else its placeholder is drawn.
    static void paint(cairo_t* cr, const View& view, Rect box, bool waitForPictures = true);
    // Whether what paint() draws for `view` stays inside its box whatever its size (a text or a
    // picture may reach past it).
    static bool staysInBox(const View& view);
};

}  // namespace kit
