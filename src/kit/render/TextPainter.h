#pragma once

#include <string>

#include <cairo.h>

#include "kit/ui/AttributedText.h"
#include "kit/ui/Geometry.h"
#include "kit/ui/TextLayout.h"

namespace kit {

// Paints texts the way the platform's labels do: centred vertically in their box, lines that do
// not fit the box's height cut with an ellipsis, the colour's alpha honoured.
class TextPainter {
public:
    // Paints `text` in `box`; answers where the caret after the last character would sit.
    static Rect paint(cairo_t* cr, const std::string& text, const AttributedText* attributed,
                      const TextLayout::Style& style, Rect box);
    // Paints a layout made for `box` (fitted to its height) centred vertically in it.
    static void paint(cairo_t* cr, const TextLayout& layout, Rect box);
};

}  // namespace kit
