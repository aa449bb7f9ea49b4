#include "kit/render/KeyboardPicture.h"

#include "kit/render/Shapes.h"

namespace kit {

void KeyboardPicture::paint(cairo_t* cr, Rect frame) {
    Shapes::fill(cr, frame, 0, Color::rgb(209, 212, 217));
    const int keysPerRow[] = {10, 9, 7, 3};
    double gap = 6;
    double rowHeight = (frame.height - gap * 5) / 4;
    for (int row = 0; row < 4; ++row) {
        int keys = keysPerRow[row];
        double keyWidth = (frame.width - gap * 11) / 10;
        double rowWidth = keys * keyWidth + (keys - 1) * gap;
        if (row == 3) keyWidth = (frame.width - gap * 4) / 3, rowWidth = frame.width - gap * 2;
        double x = frame.x + (frame.width - rowWidth) / 2;
        double y = frame.y + gap + row * (rowHeight + gap);
        for (int key = 0; key < keys; ++key) {
            Shapes::fill(cr, {x, y, keyWidth, rowHeight}, 5, Color::white());
            x += keyWidth + gap;
        }
    }
}

}  // namespace kit
