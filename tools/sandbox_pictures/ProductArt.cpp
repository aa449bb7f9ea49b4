/*
 * Draws each catalogue product kind as flat vector art in the 750x750 product space, with the
 * product standing in the horizontal band from kTop to kFloor. drawProduct looks the kind up in a
 * table of drawing functions, built once on first use, and passes it the look and the view number;
 * an unknown kind draws nothing. Each drawer picks its arrangement from the view and shares
 * helpers for screens, lenses, earbuds and cards. It uses placed to draw parts in their own
 * rotated and scaled coordinates. Shapes are painted in order, later ones covering earlier ones,
 * so drawing order stands for depth.
 */
#include "ProductArt.h"

#include <cmath>
#include <functional>
#include <map>

namespace pictures {

namespace {

constexpr double kPi = 3.14159265358979323846;
// With kProductSize 750 and kProductBand 400, kMid is 375, kTop 175 and kFloor 575.
constexpr double kMid = kProductSize / 2.0;
constexpr double kTop = (kProductSize - kProductBand) / 2.0;  // the band's top
constexpr double kFloor = kTop + kProductBand;                // the band's bottom

const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.11, 0.11, 0.13};
const Rgb kSilver{0.82, 0.83, 0.85};

// Runs `draw` with the canvas moved to (x, y), turned by `degrees` and scaled by `scale`.
void placed(const Canvas& c, double x, double y, double degrees, double scale, const std::function<void()>& draw) {
    // Translate, then rotate, then scale. The origin of `draw` lands on (x, y), the drawing turns
    // about that point, and its sizes, stroke widths included, are scaled. The save/restore pair
    // undoes all three afterwards.
    cairo_save(c.cr());
    cairo_translate(c.cr(), x, y);
    cairo_rotate(c.cr(), degrees * kPi / 180);
    cairo_scale(c.cr(), scale, scale);
    draw();
    cairo_restore(c.cr());
}

// A screen's wallpaper with rows of app icons, inside the rounded rectangle given.
void homeScreen(const Canvas& c, double x, double y, double w, double h, double radius, int columns) {
    c.roundedRect(x, y, w, h, radius);
    c.fillBlend(hex("#4f7cff"), hex("#b04fe0"), x, y, w, h);
    // For a phone screen 178.36 x 382.36 with 4 columns, cell is 44.59 and icons are 27.6 px. rows
    // = (382.36 - 71.34) / 44.59 = 6.97, truncated to 6, which leaves room above the first row (at
    // 0.9 cell) and below for the dock.
    const double cell = w / columns;
    const double icon = cell * 0.62;
    const int rows = static_cast<int>((h - cell * 1.6) / cell);
    // An icon is brighter (0.55) where row % 2 equals column % 3 and dimmer (0.32) elsewhere, so
    // the rows do not all look alike.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            c.fillRounded(x + column * cell + (cell - icon) / 2, y + cell * 0.9 + row * cell, icon, icon, icon * 0.24,
                          {1, 1, 1, row % 2 == column % 3 ? 0.55 : 0.32});
    // The dock.
    c.fillRounded(x + cell * 0.2, y + h - cell * 1.15, w - cell * 0.4, cell * 0.95, cell * 0.3, {1, 1, 1, 0.25});
}

// A camera lens: dark glass in a ring, with a glint.
void lens(const Canvas& c, double cx, double cy, double radius) {
    // A ring of lighter ink with dark glass inside it. A smaller ellipse then takes a
    // blue-to-black blend laid over the whole lens square, and a translucent glint sits up and to
    // the left.
    c.fillCircle(cx, cy, radius, shade(kInk, 0.25));
    c.fillCircle(cx, cy, radius * 0.78, kInk);
    c.ellipse(cx, cy, radius * 0.55, radius * 0.55);
    c.fillBlend({0.18, 0.22, 0.38}, {0.02, 0.02, 0.05}, cx - radius, cy - radius, radius * 2, radius * 2);
    c.fillCircle(cx - radius * 0.25, cy - radius * 0.25, radius * 0.14, {1, 1, 1, 0.7});
}

// Phones and tablets: `w` x `h` at (x, y).
void slateFront(const Canvas& c, double x, double y, double w, double h, Rgb tint, bool phone) {
    // A phone 196x400 gets radius 35.28 and bezel 8.82; a tablet 470x330 gets radius 23.1 and
    // bezel 16.5. Inset shapes below subtract their inset from the radius, so the corners stay
    // concentric.
    const double radius = std::min(w, h) * (phone ? 0.18 : 0.07);
    const double bezel = std::min(w, h) * (phone ? 0.045 : 0.05);
    // Side buttons stand a little proud of the frame.
    if (phone) {
        // The buttons are drawn before the frame, which then covers their inner half. Each is 8
        // wide at x - 4 (or x + w - 4), so 4 px shows outside the body.
        c.fillRounded(x - 4, y + h * 0.2, 8, h * 0.08, 3, shade(tint, -0.2));
        c.fillRounded(x - 4, y + h * 0.32, 8, h * 0.12, 3, shade(tint, -0.2));
        c.fillRounded(x + w - 4, y + h * 0.28, 8, h * 0.16, 3, shade(tint, -0.2));
    }
    c.roundedRect(x, y, w, h, radius);
    c.fillBlend(shade(tint, 0.3), shade(tint, -0.25), x, y, w, h, true);
    // The 4 px tinted rim left around this ink fill is all that shows of the frame's blend.
    c.fillRounded(x + 4, y + 4, w - 8, h - 8, radius - 4, kInk);
    homeScreen(c, x + bezel, y + bezel, w - 2 * bezel, h - 2 * bezel, radius - bezel, phone ? 4 : 6);
    // A pill: its corner radius is half its height of 0.045 h.
    if (phone) c.fillRounded(x + w / 2 - w * 0.16, y + bezel + 12, w * 0.32, h * 0.045, h * 0.0225, kInk);
}

void slateBack(const Canvas& c, double x, double y, double w, double h, Rgb tint, bool phone) {
    const double radius = std::min(w, h) * (phone ? 0.18 : 0.07);
    c.roundedRect(x, y, w, h, radius);
    c.fillBlend(shade(tint, 0.2), shade(tint, -0.2), x, y, w, h, true);
    // An outline 3 px inside the edge catches the light.
    c.roundedRect(x + 3, y + 3, w - 6, h - 6, radius - 3);
    c.stroke({1, 1, 1, 0.25}, 2);
    if (phone) {
        // The module is offset from both the left and the top edge by 0.08 w, so its two margins
        // match. The three lenses sit at fractions of the module in a triangle, with the flash at
        // its top right.
        const double module = w * 0.5;
        c.fillRounded(x + w * 0.08, y + w * 0.08, module, module, module * 0.28, shade(tint, -0.15));
        const double r = module * 0.2;
        lens(c, x + w * 0.08 + module * 0.3, y + w * 0.08 + module * 0.3, r);
        lens(c, x + w * 0.08 + module * 0.3, y + w * 0.08 + module * 0.72, r);
        lens(c, x + w * 0.08 + module * 0.72, y + w * 0.08 + module * 0.51, r);
        c.fillCircle(x + w * 0.08 + module * 0.75, y + w * 0.08 + module * 0.2, module * 0.07, {1, 0.95, 0.8});
    } else {
        // Tablets get a fixed 70 px module with one lens at its centre (26 + 35 = 61).
        c.fillRounded(x + 26, y + 26, 70, 70, 20, shade(tint, -0.15));
        lens(c, x + 61, y + 61, 22);
    }
    // A plain emblem where a maker's mark would be.
    c.fillCircle(x + w / 2, y + h / 2, std::min(w, h) * 0.07, shade(tint, 0.35));
}

void phone(const Canvas& c, const ProductLook& look, int view) {
    // The phone is 400 tall, equal to kProductBand, so placed at kTop it fills the band down to
    // kFloor, just over its shadow.
    const double w = 196;
    const double h = 400;
    if (view == 1) {
        c.groundShadow(kMid, kFloor - 4, 120, 14);
        slateFront(c, kMid - w / 2, kTop, w, h, look.tint, true);
    } else if (view == 2) {
        c.groundShadow(kMid, kFloor - 4, 120, 14);
        slateBack(c, kMid - w / 2, kTop, w, h, look.tint, true);
    } else {
        // Any view other than 1 or 2 shows the back and the front side by side, scaled to 0.95 and
        // turned a few degrees in opposite directions.
        c.groundShadow(kMid, kFloor - 4, 230, 16);
        placed(c, kMid + 60, kTop + 10, 8, 0.95, [&] { slateBack(c, 0, 0, w, h, look.tint, true); });
        placed(c, kMid - 200, kTop + 14, -6, 0.95, [&] { slateFront(c, 0, 0, w, h, look.tint, true); });
    }
}

void tablet(const Canvas& c, const ProductLook& look, int view) {
    const double w = 470;
    const double h = 330;
    const double x = kMid - w / 2;
    const double y = kTop + 20;
    c.groundShadow(kMid, kFloor - 6, 270, 16);
    // The back view has no pencil. Views 1 and 3 share the front, and view 3 adds the pencil.
    if (view == 2) return slateBack(c, x, y, w, h, look.tint, false);
    slateFront(c, x, y, w, h, look.tint, false);
    if (view == 3) {
        // A pencil lying in front.
        placed(c, kMid - 230, kFloor - 34, -4, 1, [&] {
            // In the pencil's own coordinates: a 400x22 outlined body, then a silver tip narrowing
            // from its right end to a point at x 440, mid-height.
            c.fillRounded(0, 0, 400, 22, 11, kWhite);
            c.roundedRect(0, 0, 400, 22, 11);
            c.stroke(kSilver, 2);
            cairo_move_to(c.cr(), 400, 2);
            cairo_line_to(c.cr(), 440, 11);
            cairo_line_to(c.cr(), 400, 20);
            cairo_close_path(c.cr());
            c.fill(kSilver);
        });
    }
}

// An earbud, its head at the origin and its stem hanging below.
void earbud(const Canvas& c, double scale) {
    // The stem goes first, 150 long from y 10, so the 96 x 84 head drawn after covers its top.
    // `scale` also scales the stroke widths.
    cairo_save(c.cr());
    cairo_scale(c.cr(), scale, scale);
    c.fillRounded(-17, 10, 34, 150, 17, kWhite);
    c.roundedRect(-17, 10, 34, 150, 17);
    c.stroke(kSilver, 3);
    c.fillRounded(-12, 146, 24, 10, 5, kSilver);
    c.ellipse(0, 0, 48, 42);
    c.fillBlend(kWhite, shade(kSilver, 0.2), -48, -42, 96, 84);
    c.ellipse(0, 0, 48, 42);
    c.stroke(kSilver, 3);
    c.fillCircle(-14, -6, 16, shade(kInk, 0.15));
    c.fillCircle(-18, -10, 4, {1, 1, 1, 0.5});
    cairo_restore(c.cr());
}

void earphones(const Canvas& c, const ProductLook& look, int view) {
    if (view == 2) {
        c.groundShadow(kMid, kFloor - 10, 200, 16);
        placed(c, kMid - 90, kTop + 80, -14, 1.45, [&] { earbud(c, 1); });
        // cairo_scale(-1, 1) inside placed mirrors the second bud left to right; the comma
        // operator runs it before earbud.
        placed(c, kMid + 90, kTop + 80, 14, 1.45, [&] { cairo_scale(c.cr(), -1, 1), earbud(c, 1); });
        return;
    }
    // Views other than 2 all draw the same case-and-buds arrangement.
    c.groundShadow(kMid - 40, kFloor - 8, 220, 18);
    // The charging case, lid seam and light.
    const double x = kMid - 250;
    const double y = kTop + 120;
    // The case is 300x250 and spans kMid - 250 to kMid + 50. The seam stroked 82 px down its face
    // marks the lid, and a tinted light sits at its centre.
    c.roundedRect(x, y, 300, 250, 90);
    c.fillBlend(kWhite, shade(kSilver, 0.3), x, y, 300, 250);
    c.roundedRect(x, y, 300, 250, 90);
    c.stroke(kSilver, 3);
    cairo_move_to(c.cr(), x + 6, y + 82);
    cairo_line_to(c.cr(), x + 294, y + 82);
    c.stroke(shade(kSilver, -0.1), 3);
    c.fillCircle(x + 150, y + 150, 7, look.tint);
    placed(c, kMid + 140, kTop + 70, 12, 1.05, [&] { earbud(c, 1); });
    placed(c, kMid + 215, kTop + 110, 22, 1.05, [&] { cairo_scale(c.cr(), -1, 1), earbud(c, 1); });
}

void keyboard(const Canvas& c, double x, double y, double w, double h) {
    // 13 keys by 5 rows. Each cell shrinks 2 px on every side, leaving 4 px gaps between keys.
    const int columns = 13;
    const double key = w / columns;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < columns; ++column)
            c.fillRounded(x + column * key + 2, y + row * (h / 5) + 2, key - 4, h / 5 - 4, 3, shade(kInk, 0.12));
}

void laptop(const Canvas& c, const ProductLook& look, int view) {
    const double w = 460;
    const double x = kMid - w / 2;
    // View 3 is the lid from behind and view 2 the closed laptop; any other view shows it open.
    if (view == 3) {
        // The lid from behind.
        c.groundShadow(kMid, kFloor - 6, 260, 14);
        c.roundedRect(x, kTop + 40, w, 300, 18);
        c.fillBlend(shade(look.tint, 0.25), shade(look.tint, -0.15), x, kTop + 40, w, 300, true);
        c.fillCircle(kMid, kTop + 190, 28, shade(look.tint, 0.45));
        return;
    }
    if (view == 2) {
        // Closed, from above and a little in front.
        c.groundShadow(kMid, kFloor - 40, 280, 18);
        c.roundedRect(x - 30, kTop + 90, w + 60, 220, 20);
        c.fillBlend(shade(look.tint, 0.3), shade(look.tint, -0.1), x - 30, kTop + 90, w + 60, 220);
        c.fillRounded(x - 30, kTop + 300, w + 60, 24, 10, shade(look.tint, -0.3));
        c.fillRounded(kMid - 40, kTop + 308, 80, 10, 5, shade(look.tint, -0.45));
        return;
    }
    c.groundShadow(kMid, kFloor - 8, 300, 18);
    // The open lid and its screen.
    c.fillRounded(x, kTop, w, 290, 16, kInk);
    homeScreen(c, x + 14, kTop + 14, w - 28, 262, 6, 10);
    // The base in perspective: wider at the front.
    const double baseTop = kTop + 292;
    cairo_move_to(c.cr(), x - 4, baseTop);
    cairo_line_to(c.cr(), x + w + 4, baseTop);
    cairo_line_to(c.cr(), x + w + 50, kFloor - 14);
    cairo_line_to(c.cr(), x - 50, kFloor - 14);
    cairo_close_path(c.cr());
    c.fillBlend(shade(look.tint, 0.3), shade(look.tint, -0.05), x, baseTop, w, kFloor - 14 - baseTop);
    // The front lip spans the trapezoid's whole bottom width, x - 50 to x + w + 50.
    c.fillRounded(x - 50, kFloor - 16, w + 100, 14, 7, shade(look.tint, -0.3));
    // The keyboard is 62 tall in five rows of 12.4 px, starting 10 below the hinge, with the
    // trackpad under it at baseTop + 76.
    keyboard(c, x + 40, baseTop + 10, w - 80, 62);
    c.fillRounded(kMid - 70, baseTop + 76, 140, 16, 4, shade(look.tint, 0.15));
}

void monitor(const Canvas& c, const ProductLook& look, int view) {
    const double w = 520;
    const double h = 300;
    const double x = kMid - w / 2;
    c.groundShadow(kMid, kFloor - 6, 200, 14);
    // Stand: neck and foot.
    c.roundedRect(kMid - 26, kTop + h - 20, 52, 92, 8);
    c.fillBlend(shade(look.tint, 0.2), shade(look.tint, -0.25), kMid - 26, kTop, 52, 92, true);
    c.roundedRect(kMid - 130, kFloor - 26, 260, 22, 11);
    c.fillBlend(shade(look.tint, 0.3), shade(look.tint, -0.2), kMid - 130, kFloor - 26, 260, 22);
    if (view == 2) {
        c.roundedRect(x, kTop, w, h, 14);
        c.fillBlend(shade(look.tint, 0.25), shade(look.tint, -0.15), x, kTop, w, h);
        // The back view shows eight slots 14 px apart and a raised panel at the centre.
        for (int i = 0; i < 8; ++i) c.fillRounded(x + 40, kTop + 40 + i * 14, 120, 5, 2.5, shade(look.tint, -0.3));
        c.fillRounded(kMid - 60, kTop + 110, 120, 80, 12, shade(look.tint, -0.1));
        return;
    }
    c.fillRounded(x, kTop, w, h, 14, kInk);
    // The screen stops 24 px above the bezel's bottom, leaving a chin for the light at kTop + h -
    // 12. It shows the middle of a blend laid over the whole monitor.
    c.roundedRect(x + 10, kTop + 10, w - 20, h - 34, 4);
    c.fillBlend(shade(look.tint, 0.5), shade(look.tint, -0.5), x, kTop, w, h);
    // A range of hills on the wallpaper.
    cairo_move_to(c.cr(), x + 10, kTop + h - 24);
    cairo_curve_to(c.cr(), x + 140, kTop + 150, x + 260, kTop + 230, x + 340, kTop + 170);
    cairo_curve_to(c.cr(), x + 420, kTop + 120, x + 470, kTop + 190, x + w - 10, kTop + 160);
    cairo_line_to(c.cr(), x + w - 10, kTop + h - 24);
    cairo_close_path(c.cr());
    c.fill({1, 1, 1, 0.22});
    c.fillCircle(kMid + 6, kTop + h - 12, 4, {0.4, 0.9, 0.5});
}

void washer(const Canvas& c, const ProductLook& look, int view) {
    // 340 x 396 from kTop reaches kTop + 396, 4 px above kFloor, with the shadow at kFloor - 2.
    const double w = 340;
    const double h = 396;
    const double x = kMid - w / 2;
    const double y = kTop;
    c.groundShadow(kMid, kFloor - 2, 200, 14);
    c.roundedRect(x, y, w, h, 22);
    c.fillBlend(kWhite, shade(kSilver, 0.35), x, y, w, h, true);
    c.roundedRect(x, y, w, h, 22);
    c.stroke(kSilver, 3);
    // Control panel: drawer, display, dial.
    cairo_move_to(c.cr(), x + 4, y + 80);
    cairo_line_to(c.cr(), x + w - 4, y + 80);
    c.stroke(kSilver, 3);
    c.fillRounded(x + 18, y + 18, 90, 44, 8, shade(kSilver, 0.2));
    c.fillRounded(x + 138, y + 22, 100, 36, 8, kInk);
    // Centred on x + 188, the middle of the 100-wide display at x + 138.
    c.text("1:25", x + 188, y + 24, 24, {0.4, 0.95, 0.6});
    c.fillCircle(x + w - 48, y + 40, 24, shade(kSilver, -0.05));
    c.fillCircle(x + w - 48, y + 40, 16, kWhite);
    // The tinted pointer runs from 12 to 2 px above the dial's centre, pointing straight up.
    cairo_move_to(c.cr(), x + w - 48, y + 28);
    cairo_line_to(c.cr(), x + w - 48, y + 38);
    c.stroke(look.tint, 4);
    const double cx = kMid;
    // The door is centred in the area below the 80 px panel: y + 80 + 316 / 2 = y + 238.
    const double cy = y + 80 + (h - 80) / 2;
    if (view == 2) {
        // The door swung open: the drum with its holes.
        c.fillCircle(cx, cy, 118, shade(kSilver, -0.1));
        c.fillCircle(cx, cy, 100, shade(kSilver, -0.35));
        // Ring n has 8 n holes spaced evenly at radius 26 n, which gives 8, 16 and 24 holes, 48 in
        // all.
        for (int ring = 1; ring <= 3; ++ring)
            for (int i = 0; i < ring * 8; ++i) {
                const double angle = 2 * kPi * i / (ring * 8);
                c.fillCircle(cx + std::cos(angle) * ring * 26, cy + std::sin(angle) * ring * 26, 4,
                             shade(kSilver, -0.6));
            }
        // The open door is seen edge on, as a tall narrow ellipse past the body's left edge at x -
        // 40. With angle 0 and scale 1, placed only translates here.
        placed(c, x - 40, cy, 0, 1, [&] {
            c.ellipse(0, 0, 50, 126);
            c.fillBlend(kSilver, shade(kSilver, -0.3), -50, -126, 100, 252, true);
            c.ellipse(6, 0, 34, 100);
            c.fill({0.35, 0.5, 0.7, 0.6});
        });
        return;
    }
    // A rim of radius 128, a light bezel of 118, then tinted glass of 96, each over the last.
    c.fillCircle(cx, cy, 128, shade(kSilver, -0.05));
    c.ellipse(cx, cy, 118, 118);
    c.fillBlend(kWhite, kSilver, cx - 118, cy - 118, 236, 236);
    c.ellipse(cx, cy, 96, 96);
    c.fillBlend(shade(look.tint, 0.2), shade(look.tint, -0.6), cx - 96, cy - 96, 192, 192);
    // Water and a reflection in the glass.
    c.ellipse(cx, cy + 40, 80, 40);
    c.fill({1, 1, 1, 0.15});
    // In cairo's y-down angles, 1.1π to 1.45π runs from just above due left to nearly straight up:
    // the glass's upper left.
    cairo_arc(c.cr(), cx, cy, 78, kPi * 1.1, kPi * 1.45);
    c.stroke({1, 1, 1, 0.55}, 8);
}

void airFryer(const Canvas& c, const ProductLook& look, int view) {
    if (view == 2) {
        // The basket pulled out, full of chips.
        c.groundShadow(kMid, kFloor - 8, 230, 16);
        for (int i = 0; i < 18; ++i) {
            // Positions come from modular arithmetic, so the heap is the same on every run. Angles
            // stay within -40 to 39° and x within kMid - 150 to kMid + 149. For example, i = 1
            // gives angle -3°, x kMid - 97 and y kTop + 139.
            const double angle = -40 + (i * 37) % 80;
            placed(c, kMid - 150 + (i * 53) % 300, kTop + 110 + (i * 29) % 60, angle, 1, [&] {
                c.fillRounded(-12, -70, 24, 140, 6, {0.96, 0.76 - (i % 3) * 0.05, 0.3});
            });
        }
        // The basket goes over the chips. Their centres lie between kTop + 110 and kTop + 169 and
        // they are 140 long, so only their tops show above its rim at kTop + 170.
        cairo_move_to(c.cr(), kMid - 220, kTop + 170);
        cairo_line_to(c.cr(), kMid + 220, kTop + 170);
        cairo_line_to(c.cr(), kMid + 180, kFloor - 20);
        cairo_line_to(c.cr(), kMid - 180, kFloor - 20);
        cairo_close_path(c.cr());
        c.fillBlend(shade(look.tint, 0.2), shade(look.tint, -0.3), kMid - 220, kTop + 170, 440, 230);
        c.fillRounded(kMid + 200, kTop + 200, 110, 34, 17, shade(look.tint, -0.2));
        return;
    }
    const double w = 300;
    const double x = kMid - w / 2;
    c.groundShadow(kMid, kFloor - 4, 180, 14);
    // Body: rounded, wider at the shoulders.
    c.roundedRect(x, kTop, w, kProductBand - 6, 70);
    c.fillBlend(shade(look.tint, 0.25), shade(look.tint, -0.2), x, kTop, w, kProductBand, true);
    // Display and touch buttons.
    c.fillRounded(kMid - 80, kTop + 40, 160, 70, 16, shade(kInk, 0.05));
    c.text("200°C", kMid, kTop + 52, 30, {1, 0.55, 0.2});
    // Three buttons 50 px apart, centred on kMid.
    for (int i = 0; i < 3; ++i) c.fillCircle(kMid - 50 + i * 50, kTop + 138, 12, shade(look.tint, 0.45));
    // The basket drawer and its handle.
    c.roundedRect(x + 16, kTop + 176, w - 32, kProductBand - 200, 40);
    c.fillBlend(shade(look.tint, 0.1), shade(look.tint, -0.35), x, kTop + 176, w, kProductBand - 200);
    c.fillRounded(kMid - 80, kTop + 220, 160, 46, 23, shade(look.tint, -0.45));
    c.fillRounded(kMid - 64, kTop + 232, 128, 22, 11, shade(look.tint, 0.15));
}

void robotVacuum(const Canvas& c, const ProductLook& look, int view) {
    if (view == 2) {
        // From the side, in front of its dock.
        c.groundShadow(kMid, kFloor - 6, 260, 14);
        // Side view: a dock tower 180 x 300, then the robot as a 460 x 80 slab in front of it near
        // the floor, with a raised block on top.
        c.roundedRect(kMid - 90, kTop, 180, 300, 24);
        c.fillBlend(kWhite, kSilver, kMid - 90, kTop, 180, 300, true);
        c.fillRounded(kMid - 30, kTop + 30, 60, 12, 6, look.tint);
        c.roundedRect(kMid - 230, kFloor - 96, 460, 80, 36);
        c.fillBlend(shade(look.tint, 0.3), shade(look.tint, -0.2), kMid - 230, kFloor - 96, 460, 80);
        c.fillRounded(kMid - 50, kFloor - 126, 100, 34, 14, shade(look.tint, -0.1));
        return;
    }
    const double cx = kMid;
    const double cy = kMid;
    // Radius 190 about (375, 375) spans 185 to 565, inside the band. The shadow is a wider,
    // lighter ellipse (strength 0.2) 20 px lower.
    const double r = 190;
    c.groundShadow(cx, cy + 20, r + 30, r + 10, 0.2);
    if (view == 3) {
        // Underneath: wheels, main brush and two side brushes.
        c.fillCircle(cx, cy, r, shade(kInk, 0.15));
        // Wheels 46 wide sit 0.8 r out on either side, then the main brush runs across the middle.
        c.fillRounded(cx - r * 0.8, cy - 30, 46, 110, 20, kInk);
        c.fillRounded(cx + r * 0.8 - 46, cy - 30, 46, 110, 20, kInk);
        c.fillRounded(cx - 90, cy + 20, 180, 50, 12, shade(look.tint, -0.2));
        for (double side : {-1.0, 1.0})
            for (int i = 0; i < 3; ++i) {
                // Three bristles 120° apart, each 70 long, leave each brush hub at (cx ± 110, cy -
                // 110).
                const double angle = i * 2 * kPi / 3;
                cairo_move_to(c.cr(), cx + side * 110, cy - 110);
                cairo_line_to(c.cr(), cx + side * 110 + std::cos(angle) * 70, cy - 110 + std::sin(angle) * 70);
                c.stroke(look.tint, 6);
            }
        return;
    }
    c.ellipse(cx, cy, r, r);
    c.fillBlend(kWhite, shade(kSilver, 0.2), cx - r, cy - r, 2 * r, 2 * r);
    c.ellipse(cx, cy, r, r);
    c.stroke(kSilver, 3);
    // The bumper along the front half.
    cairo_arc(c.cr(), cx, cy, r - 8, kPi * 1.05, kPi * 1.95);
    c.stroke(shade(look.tint, -0.1), 12);
    // Side brushes peeking out at the front corners.
    for (double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            // The left brush's bristles start at 1.2π and the right's at 1.3π, three each, 120°
            // apart.
            const double angle = kPi * (1.25 + side * 0.05) + i * 2 * kPi / 3;
            cairo_move_to(c.cr(), cx + side * 120, cy - 130);
            cairo_line_to(c.cr(), cx + side * 120 + std::cos(angle) * 80, cy - 130 + std::sin(angle) * 80);
            c.stroke(shade(kInk, 0.3), 4);
        }
    // A turret sits at cy - 60, and a strip at cy + 60 holds a tinted button and a grey one.
    c.fillCircle(cx, cy - 60, 48, shade(kSilver, -0.1));
    c.fillCircle(cx, cy - 60, 38, shade(look.tint, 0.1));
    c.fillRounded(cx - 40, cy + 60, 80, 26, 13, shade(kSilver, -0.05));
    c.fillCircle(cx - 16, cy + 73, 6, look.tint);
    c.fillCircle(cx + 16, cy + 73, 6, shade(kSilver, -0.4));
}

// A prepaid card with its icon, name and value.
void card(const Canvas& c, const ProductLook& look, const std::string& name, const std::function<void()>& icon) {
    const double w = 520;
    // w / 1.586 gives the proportions of a standard ID-1 bank card: 520 x 327.9.
    const double h = w / 1.586;
    const double x = kMid - w / 2;
    const double y = kMid - h / 2;
    c.groundShadow(kMid, y + h + 14, 260, 18);
    c.roundedRect(x, y, w, h, 28);
    c.fillBlend(shade(look.tint, 0.15), shade(look.tint, -0.3), x, y, w, h, true);
    // A sweep of lighter colour across the card.
    cairo_move_to(c.cr(), x, y + h * 0.65);
    cairo_curve_to(c.cr(), x + w * 0.35, y + h * 0.45, x + w * 0.6, y + h * 0.95, x + w, y + h * 0.6);
    cairo_line_to(c.cr(), x + w, y + h - 28);
    cairo_arc(c.cr(), x + w - 28, y + h - 28, 28, 0, kPi / 2);
    cairo_line_to(c.cr(), x + 28, y + h);
    cairo_arc(c.cr(), x + 28, y + h - 28, 28, kPi / 2, kPi);
    cairo_close_path(c.cr());
    c.fill({1, 1, 1, 0.14});
    // Chip.
    c.fillRounded(x + 40, y + 110, 70, 54, 10, {0.93, 0.78, 0.38});
    // Two contact lines, at 18 and 36 px down the 54-tall chip.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(c.cr(), x + 40, y + 110 + i * 18);
        cairo_line_to(c.cr(), x + 110, y + 110 + i * 18);
        c.stroke({0.75, 0.58, 0.2}, 2);
    }
    // The icon draws in its own coordinates, about 100 px square, from (x + w - 130, y + 40).
    placed(c, x + w - 130, y + 40, 0, 1, icon);
    // The name is limited to w - 200, 320 px, so it wraps before reaching the icon at x + 390.
    c.textAt(name, x + 40, y + 30, 44, kWhite, w - 200);
    // textAt returns the width it drew, so the label after the value starts 10 px past the value
    // whatever its length. An empty faceValue prints just the currency sign.
    const double value = c.textAt("¥" + look.faceValue, x + 40, y + h - 100, 64, kWhite, w - 80);
    c.textAt("面值", x + 40 + value + 10, y + h - 64, 26, {1, 1, 1, 0.8}, 120, false);
}

void fuelCard(const Canvas& c, const ProductLook& look, int) {
    // The view is ignored, so every view of a card is the same picture.
    card(c, look, "加油卡", [&c] {
        // A fuel pump: body, window, hose and nozzle.
        c.fillRounded(0, 0, 62, 96, 8, kWhite);
        c.fillRounded(10, 12, 42, 26, 4, {1, 1, 1, 0.35});
        c.fillRect(-6, 90, 74, 10, kWhite);
        // The hose leaves the pump's side at y 30 and curves down to y 86, and the nozzle hangs at
        // the top right.
        cairo_move_to(c.cr(), 62, 30);
        cairo_curve_to(c.cr(), 96, 30, 96, 70, 84, 86);
        c.stroke(kWhite, 7);
        c.fillRounded(72, 6, 18, 30, 5, kWhite);
    });
}

void phoneCard(const Canvas& c, const ProductLook& look, int) {
    card(c, look, "话费充值卡", [&c] {
        c.fillRounded(10, 0, 56, 96, 12, kWhite);
        c.fillRounded(16, 10, 44, 70, 4, {1, 1, 1, 0.35});
        c.fillCircle(38, 88, 4, {1, 1, 1, 0.5});
        // Signal waves.
        for (int i = 1; i <= 3; ++i) {
            // Three arcs of radius 14, 24 and 34 around (66, 10), each spanning the upper-right
            // quarter less 0.3 rad at either end.
            cairo_arc(c.cr(), 66, 10, 10.0 * i + 4, -kPi / 2 + 0.3, -0.3);
            c.stroke(kWhite, 4);
        }
    });
}

void charger(const Canvas& c, const ProductLook& look, int view) {
    if (view == 2) {
        // End on: the port and the rating.
        c.groundShadow(kMid, kFloor - 10, 190, 14);
        // End view: a 320 square face, with the port as a dark pill and a slot inside it.
        c.roundedRect(kMid - 160, kTop + 40, 320, 320, 46);
        c.fillBlend(kWhite, shade(kSilver, 0.3), kMid - 160, kTop + 40, 320, 320);
        c.roundedRect(kMid - 160, kTop + 40, 320, 320, 46);
        c.stroke(kSilver, 3);
        c.fillRounded(kMid - 60, kTop + 180, 120, 44, 22, shade(kInk, 0.1));
        c.fillRounded(kMid - 40, kTop + 196, 80, 12, 6, shade(kSilver, -0.2));
        c.text("20W", kMid, kTop + 260, 40, shade(kSilver, -0.4));
        return;
    }
    c.groundShadow(kMid, kFloor - 8, 260, 16);
    // The cable curls out to a connector.
    cairo_move_to(c.cr(), kMid + 40, kTop + 300);
    cairo_curve_to(c.cr(), kMid + 60, kFloor + 40, kMid + 330, kFloor - 10, kMid + 250, kTop + 200);
    cairo_curve_to(c.cr(), kMid + 200, kTop + 120, kMid + 130, kTop + 140, kMid + 150, kTop + 70);
    c.stroke(kSilver, 16);
    cairo_move_to(c.cr(), kMid + 40, kTop + 300);
    cairo_curve_to(c.cr(), kMid + 60, kFloor + 40, kMid + 330, kFloor - 10, kMid + 250, kTop + 200);
    cairo_curve_to(c.cr(), kMid + 200, kTop + 120, kMid + 130, kTop + 140, kMid + 150, kTop + 70);
    c.stroke(kWhite, 11);
    // The connector sits at the cable's end point (kMid + 150, kTop + 70), turned -20°.
    placed(c, kMid + 150, kTop + 70, -20, 1, [&] {
        c.fillRounded(-16, -60, 32, 64, 8, kWhite);
        c.roundedRect(-16, -60, 32, 64, 8);
        c.stroke(kSilver, 2);
        c.fillRounded(-9, -78, 18, 20, 4, kSilver);
    });
    // The brick: front and top faces, prongs on top.
    const double x = kMid - 210;
    const double y = kTop + 120;
    // The top face is a parallelogram leaning back 60 right and 50 up, and the side face joins it
    // from x + 220 to x + 280. The rounded front square goes last and covers their joins.
    cairo_move_to(c.cr(), x, y);
    cairo_line_to(c.cr(), x + 60, y - 50);
    cairo_line_to(c.cr(), x + 280, y - 50);
    cairo_line_to(c.cr(), x + 220, y);
    cairo_close_path(c.cr());
    c.fill(shade(kSilver, 0.5));
    cairo_move_to(c.cr(), x + 220, y);
    cairo_line_to(c.cr(), x + 280, y - 50);
    cairo_line_to(c.cr(), x + 280, y + 170);
    cairo_line_to(c.cr(), x + 220, y + 220);
    cairo_close_path(c.cr());
    c.fill(shade(kSilver, 0.1));
    c.roundedRect(x, y, 220, 220, 18);
    c.fillBlend(kWhite, shade(kSilver, 0.4), x, y, 220, 220);
    // The prongs run from y - 100 to y - 30, standing above the top face's back edge at y - 50.
    for (double prong : {x + 90, x + 170}) c.fillRounded(prong, y - 100, 14, 70, 4, kSilver);
    c.fillCircle(x + 110, y + 110, 10, look.tint);
}

// Built on the first call and kept. The keys are the kinds ProductLook lists, each mapped to a
// drawer taking the canvas, the look and the view.
const std::map<std::string, std::function<void(const Canvas&, const ProductLook&, int)>>& kinds() {
    static const std::map<std::string, std::function<void(const Canvas&, const ProductLook&, int)>> table{
        {"phone", phone},        {"tablet", tablet},        {"earphones", earphones}, {"laptop", laptop},
        {"monitor", monitor},    {"washer", washer},        {"air-fryer", airFryer},  {"robot-vacuum", robotVacuum},
        {"fuel-card", fuelCard}, {"phone-card", phoneCard}, {"charger", charger},
    };
    return table;
}

}  // namespace

void drawProduct(const Canvas& canvas, const ProductLook& look, int view) {
    const auto found = kinds().find(look.kind);
    // An unknown kind draws nothing; main rejects such products beforehand with knownKind.
    if (found != kinds().end()) found->second(canvas, look, view);
}

bool knownKind(const std::string& kind) { return kinds().contains(kind); }

}  // namespace pictures
