#include "kit/render/TextPainter.h"

#include <algorithm>
#include <cstring>

#include <pango/pangocairo.h>

namespace kit {
namespace {

// Top of the text when it is centred vertically in `box`.
double topIn(const TextLayout& layout, Rect box) {
    int widthUnits = 0, heightUnits = 0;
    pango_layout_get_size(layout.pangoLayout(), &widthUnits, &heightUnits);
    return box.y + (box.height - static_cast<double>(heightUnits) / PANGO_SCALE) / 2;
}

}  // namespace

void TextPainter::paint(cairo_t* cr, const TextLayout& layout, Rect box) {
    cairo_move_to(cr, box.x, topIn(layout, box));
    pango_cairo_show_layout(cr, layout.pangoLayout());
}

Rect TextPainter::paint(cairo_t* cr, const std::string& text, const AttributedText* attributed,
                        const TextLayout::Style& style, Rect box) {
    TextLayout layout(text, attributed, style, box.width);
    layout.fitHeight(box.height, style.numberOfLines);
    if (style.color.a > 0) paint(cr, layout, box);

    // After the last character laid out: the text may have been cut or made valid on the way.
    const int end = static_cast<int>(std::strlen(pango_layout_get_text(layout.pangoLayout())));
    PangoRectangle caret;
    pango_layout_get_cursor_pos(layout.pangoLayout(), end, &caret, nullptr);
    double caretHeight = std::max(static_cast<double>(caret.height) / PANGO_SCALE, style.font.size * 1.2);
    return {box.x + static_cast<double>(caret.x) / PANGO_SCALE,
            topIn(layout, box) + static_cast<double>(caret.y) / PANGO_SCALE, 1.5, caretHeight};
}

}  // namespace kit
