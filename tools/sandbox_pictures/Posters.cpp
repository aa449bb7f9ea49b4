/*
 * Draws the banner, face and placeholder pictures from Canvas shapes, building small coin and gift
 * motifs from ellipses and rounded rectangles. Each function paints over whatever the canvas
 * already holds, so the order of calls decides what covers what. When drawBanner is given a
 * product, it reuses drawProduct under a temporary scale and translation, with the cairo state
 * saved and restored around it so the transform does not reach later drawing.
 */
#include "Posters.h"

#include <cmath>

namespace pictures {

namespace {

const Rgb kBrandRed = hex("#fc2644");
const Rgb kGold{0.98, 0.78, 0.25};

// The coin is a disc seen at an angle: a darker ellipse 8 px lower shows its edge, the face goes
// over it, then an inner ring.
void coin(const Canvas& c, double cx, double cy, double r) {
    c.ellipse(cx, cy + 8, r, r * 0.42);
    c.fill(shade(kGold, -0.3));
    c.ellipse(cx, cy, r, r * 0.42);
    c.fillBlend(shade(kGold, 0.35), kGold, cx - r, cy - r, 2 * r, 2 * r, true);
    c.ellipse(cx, cy, r * 0.7, r * 0.28);
    c.stroke(shade(kGold, -0.2), 3);
}

// The box spans y + 0.25 size to y + size. The lid is 0.06 size wider on each side and overlaps
// the box's top. A ribbon 0.16 size wide is centred on x + 0.5 size, and the bow is two stroked
// loops on either side of it.
void gift(const Canvas& c, double x, double y, double size, Rgb colour) {
    c.fillRounded(x, y + size * 0.25, size, size * 0.75, size * 0.06, colour);
    c.fillRounded(x - size * 0.06, y + size * 0.12, size * 1.12, size * 0.22, size * 0.05, shade(colour, 0.15));
    c.fillRect(x + size * 0.42, y + size * 0.12, size * 0.16, size * 0.88, kGold);
    for (double side : {-1.0, 1.0}) {
        c.ellipse(x + size * 0.5 + side * size * 0.16, y + size * 0.06, size * 0.16, size * 0.09);
        c.stroke(kGold, size * 0.06);
    }
}

}  // namespace

void drawBanner(const Canvas& c, const std::string& title, Rgb ground, const std::optional<ProductLook>& product) {
    cairo_rectangle(c.cr(), 0, 0, kBannerWidth, kBannerHeight);
    c.fillBlend(shade(ground, -0.15), shade(ground, 0.25), 0, 0, kBannerWidth, kBannerHeight, true);
    // Soft rings in the background.
    for (int i = 0; i < 4; ++i) {
        c.ellipse(560, 146, 90.0 + i * 70, 90.0 + i * 70);
        c.stroke({1, 1, 1, 0.08}, 18);
    }
    c.textAt(title, 40, 58, 42, {1, 1, 1}, 360);
    c.fillRounded(40, 196, 170, 52, 26, {1, 1, 1});
    c.text("立即参与", 125, 205, 26, shade(ground, -0.2));
    if (product) {
        // The product's own picture, shrunk into the right of the banner.
        const double scale = 260.0 / kProductBand;
        cairo_save(c.cr());
        cairo_translate(c.cr(), 560 - kProductSize / 2.0 * scale, 146 - kProductSize / 2.0 * scale);
        cairo_scale(c.cr(), scale, scale);
        drawProduct(c, *product, 1);
        cairo_restore(c.cr());
        return;
    }
    for (int i = 0; i < 5; ++i) coin(c, 470, 236 - i * 22, 56);
    for (int i = 0; i < 3; ++i) coin(c, 580, 240 - i * 22, 50);
    gift(c, 610, 60, 110, shade(kBrandRed, -0.1));
}

void drawFace(const Canvas& c, int index) {
    static const char* grounds[kFaceCount] = {"#f7a8a8", "#a8c8f7", "#b8e6b0", "#f7d9a0", "#d4b8f0", "#a0e0e0",
                                              "#f5b8d8", "#c8d0a0", "#f0c0a0", "#b0c0e8", "#e0e0a8", "#c0b0a8"};
    // Indices past the table wrap: face 13 takes colour 1.
    const Rgb ground = hex(grounds[index % kFaceCount]);
    const Rgb figure = shade(ground, -0.45);
    const double mid = kFaceSize / 2.0;
    cairo_rectangle(c.cr(), 0, 0, kFaceSize, kFaceSize);
    c.fillBlend(shade(ground, 0.2), ground, 0, 0, kFaceSize, kFaceSize);
    // Shoulders, then the head over them; hair on every other face.
    c.ellipse(mid, kFaceSize + 10, 62, 62);
    c.fill(figure);
    c.fillCircle(mid, 66, 32, figure);
    if (index % 2 == 0) {
        cairo_save(c.cr());
        // The clip keeps only the part of the larger, darker circle above y 58, a cap over the
        // head's top at y 34.
        cairo_rectangle(c.cr(), 0, 0, kFaceSize, 58);
        cairo_clip(c.cr());
        c.fillCircle(mid, 64, 35, shade(figure, -0.4));
        cairo_restore(c.cr());
    }
}

void drawPlaceholder(const Canvas& c) {
    c.backdrop(hex("#f3efe9"));
    c.groundShadow(kProductSize / 2.0, 560, 200, 16);
    gift(c, kProductSize / 2.0 - 170, 200, 340, kBrandRed);
}

}  // namespace pictures
