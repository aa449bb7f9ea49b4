/*
 * Checks every label the sight finds by laying out its text for the label's frame size, as
 * painters do. An occurrence of the text counts when the middles of the lines holding its first
 * and last characters fall inside the part of the label that is seen.
 */
#include "support/TextOnScreen.h"

#include <string>

#include <pango/pangocairo.h>

#include "kit/automation/Sight.h"
#include "kit/ui/Label.h"

bool textOnScreen(kit::Window& window, std::string_view text) {
    const kit::test::Sight sight(window);
    const auto labels = sight.all([](const kit::View& v) { return dynamic_cast<const kit::Label*>(&v) != nullptr; });
    for (const auto& view : labels) {
        const auto& label = static_cast<const kit::Label&>(*view);
        const kit::Size box = label.frame().size();
        PangoLayout* layout = label.layoutFor(box).pangoLayout();
        // The laid-out text is searched, not the label's own text, so text the layout leaves out
        // is never found.
        const std::string laidOut = pango_layout_get_text(layout);
        // Each search resumes one byte past the last match, so overlapping matches are tried too.
        for (size_t at = laidOut.find(text); at != std::string::npos; at = laidOut.find(text, at + 1)) {
            PangoRectangle first, last;
            pango_layout_index_to_pos(layout, static_cast<int>(at), &first);
            // Steps back one UTF-8 character from the end of the match, so a multi-byte last
            // character such as 知 is located by its first byte.
            const char* lastCharacter = g_utf8_find_prev_char(laidOut.data(), laidOut.data() + at + text.size());
            pango_layout_index_to_pos(layout, static_cast<int>(lastCharacter - laidOut.data()), &last);
            int width = 0, height = 0;
            pango_layout_get_size(layout, &width, &height);
            // Painters centre the text vertically in the label's box; a line is on screen when its
            // middle is (a glyph's own extents reach a little past the line).
            const double top = (box.height - static_cast<double>(height) / PANGO_SCALE) / 2;
            const auto middle = [&](const PangoRectangle& r) {
                return label.convertPoint({0, top + (r.y + r.height / 2.0) / PANGO_SCALE}, nullptr).y;
            };
            const kit::Rect seen = sight.seenRect(label);
            // The top edge of the seen part is inclusive and the bottom edge exclusive.
            if (middle(first) >= seen.minY() && middle(last) < seen.maxY()) return true;
        }
    }
    return false;
}
