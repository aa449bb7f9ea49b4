#include "kit/render/KeyboardPicture.h"

#include "kit/render/Shapes.h"
#include "kit/render/TextPainter.h"

namespace kit {

void KeyboardPicture::paint(cairo_t* cr, Rect frame, const std::vector<KeyboardKey>& keys) {
    Shapes::fill(cr, frame, 0, Color::rgb(209, 212, 217));
    for (const KeyboardKey& key : keys) {
        Shapes::fill(cr, key.frame, 5, key.isFunction ? Color::rgb(171, 178, 189) : Color::white());
        TextLayout::Style style;
        // Single characters read large, as on the platform's keys; words are smaller.
        style.font = Font::system(key.label.size() <= 1 ? 22 : 15);
        style.alignment = TextAlignment::Center;
        TextPainter::paint(cr, key.label, nullptr, style, key.frame);
    }
}

}  // namespace kit
