#include "kit/render/TextPainter.h"

#include <algorithm>

#include <pango/pangocairo.h>

namespace kit {

Rect TextPainter::paint(cairo_t* cr, const std::string& text, const AttributedText* attributed,
                        const TextLayout::Style& style, Rect box) {
    TextLayout layout(text, attributed, style, box.width);
    PangoLayout* pango = layout.pangoLayout();
    if (layout.size().height > box.height && box.height > 0 && style.numberOfLines != 1) {
        // Lines below the box are dropped and the last shown one ends in an ellipsis.
        pango_layout_set_height(pango, static_cast<int>(box.height * PANGO_SCALE));
        pango_layout_set_ellipsize(pango, PANGO_ELLIPSIZE_END);
    }
    int widthUnits = 0, heightUnits = 0;
    pango_layout_get_size(pango, &widthUnits, &heightUnits);
    double top = box.y + (box.height - static_cast<double>(heightUnits) / PANGO_SCALE) / 2;

    bool translucent = style.color.a < 1;
    if (translucent) cairo_push_group(cr);
    cairo_move_to(cr, box.x, top);
    pango_cairo_show_layout(cr, pango);
    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::max(style.color.a, 0.0));
    }

    PangoRectangle caret;
    pango_layout_get_cursor_pos(pango, static_cast<int>(text.size()), &caret, nullptr);
    double caretHeight = std::max(static_cast<double>(caret.height) / PANGO_SCALE, style.font.size * 1.2);
    return {box.x + static_cast<double>(caret.x) / PANGO_SCALE, top + static_cast<double>(caret.y) / PANGO_SCALE, 1.5,
            caretHeight};
}

}  // namespace kit
