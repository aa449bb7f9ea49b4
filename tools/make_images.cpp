// Draws the client's picture resources (our own artwork) into resources/images/NAME.png.
// Every picture is drawn at 2 pixels per point so it stays sharp in the desktop window.
// Build and run with tools/make_images.sh; the PNGs are committed, this program is not part of
// the client build.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every picture is laid out in points and multiplied by this factor. For example, a 75 × 49 tab
// picture becomes a 150 × 98 pixel PNG.
constexpr double kScale = 2.0;
constexpr double kPi = 3.14159265358979323846;

// Channels run from 0 to 1, as cairo expects, and alpha defaults to opaque.
struct Rgb {
    double r, g, b, a = 1.0;
};

// Converts 0–255 channels to cairo's 0–1 range. For example, 252 becomes about 0.988.
Rgb rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// The shop red used by the navigation bar, red buttons, selected tabs and ribbons.
const Rgb kRed = rgb(252, 38, 68);
// The pressed shade of red buttons, and the bottom of the application icon's gradient.
const Rgb kDarkRed = rgb(214, 24, 52);
const Rgb kWhite = rgb(255, 255, 255);
const Rgb kGrey = rgb(150, 150, 150);
const Rgb kMidGrey = rgb(175, 175, 180);
const Rgb kLightGrey = rgb(220, 220, 220);
const Rgb kPaleGrey = rgb(242, 242, 242);
const Rgb kText = rgb(90, 90, 90);
// Colours that carry white text or marks are deep enough for them to read (3:1 or more).
const Rgb kOrange = rgb(235, 110, 0);
const Rgb kAmber = rgb(200, 130, 0);
const Rgb kGreen = rgb(30, 150, 75);
const Rgb kTeal = rgb(0, 145, 145);
// A coin face. The coin's label is drawn on it in a darker amber, not in white.
const Rgb kGold = rgb(255, 196, 40);

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Four quarter arcs run clockwise from the top-right corner, and cairo joins each arc to the last
// with a straight edge. The corners only stay apart while r is no more than half of w and h. With
// r equal to h/2, as for the progress bars, the shape is a pill. new_sub_path keeps the outline
// from being joined to an earlier current point.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void fillRounded(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, c);
    cairo_fill(cr);
}

void strokeRounded(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double width) {
    // The path is inset by half the line width, so the stroke, which is centred on the path, stays
    // inside the w × h box. For example, width 1.5 on a 100 × 35 box traces 98.5 × 33.5 from
    // (0.75, 0.75).
    roundedRect(cr, x + width / 2, y + width / 2, w - width, h - width, r);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius, Rgb c) {
    // cairo_fill clears the path, so each call starts a fresh shape.
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    setColour(cr, c);
    cairo_fill(cr);
}

void ring(cairo_t* cr, double cx, double cy, double radius, Rgb c, double width) {
    // Starting a new sub-path keeps cairo from drawing a line from an earlier current point to the
    // start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void polyline(cairo_t* cr, std::vector<std::pair<double, double>> points, Rgb c, double width) {
    // points[0] is read unconditionally, so callers always pass at least one point.
    cairo_move_to(cr, points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].first, points[i].second);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    // Round caps and joins stay set on the context for every later stroke of the same picture.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Text centred on (cx, cy) in the system's CJK sans face.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb c, bool bold = true) {
    // A new layout and font description are made for each call and freed at the end, so nothing is
    // shared between calls.
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC");
    // The size is absolute, in the picture's own units, because the layout takes the context's
    // transform, which includes the 2× scale. Text of size 10 therefore comes out 20 pixels tall.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, s.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    setColour(cr, c);
    // Centring uses the logical extents, which include line spacing, rather than the ink extents.
    // Strings of different glyphs therefore share a vertical centre.
    cairo_move_to(cr, cx - logical.width / 2.0, cy - logical.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// Text centred on (cx, cy) written top to bottom, one character per line.
void verticalText(cairo_t* cr, const std::vector<std::string>& glyphs, double cx, double cy, double size, Rgb c) {
    // Line centres are spaced 1.05 × size apart around cy. For example, four glyphs of size 10
    // centred at 25 span 31.5 and sit at 9.25, 19.75, 30.25 and 40.75.
    double top = cy - (glyphs.size() - 1) * size * 1.05 / 2;
    for (size_t i = 0; i < glyphs.size(); ++i) text(cr, glyphs[i], cx, top + i * size * 1.05, size, c);
}

// --- glyphs shared by several pictures -------------------------------------------------------

// A `size` x `size` triangle in the top left corner with `label` along its long edge.
void cornerRibbon(cairo_t* cr, double size, Rgb c, const std::string& label) {
    // The triangle covers the corner above the diagonal from (size, 0) to (0, size).
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, size, 0);
    cairo_line_to(cr, 0, size);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
    cairo_save(cr);
    // The label is centred at (0.3 size, 0.3 size) and turned 45° counter-clockwise to run along
    // the long edge. Save and restore undo the transform for the rest of the picture. The font
    // size stays 10 for every ribbon size.
    cairo_translate(cr, size * 0.3, size * 0.3);
    cairo_rotate(cr, -kPi / 4);
    text(cr, label, 0, 0, 10, kWhite);
    cairo_restore(cr);
}

// Every coordinate is a fraction of s from the top-left corner (x, y). The stroke runs handle,
// basket bottom, basket right, basket top, and the two wheels are filled at 0.82 s.
void cartGlyph(cairo_t* cr, double x, double y, double s, Rgb c, double width) {
    polyline(cr,
             {{x, y + 0.1 * s},
              {x + 0.18 * s, y + 0.1 * s},
              {x + 0.3 * s, y + 0.62 * s},
              {x + 0.85 * s, y + 0.62 * s},
              {x + 0.95 * s, y + 0.28 * s},
              {x + 0.24 * s, y + 0.28 * s}},
             c, width);
    circle(cr, x + 0.36 * s, y + 0.82 * s, 0.08 * s, c);
    circle(cr, x + 0.78 * s, y + 0.82 * s, 0.08 * s, c);
}

void homeGlyph(cairo_t* cr, double x, double y, double s, Rgb c, double width) {
    // Drawn as three separate strokes: roof, walls, and door. The walls start under the roof at
    // 0.35 s.
    polyline(cr, {{x, y + 0.45 * s}, {x + 0.5 * s, y}, {x + s, y + 0.45 * s}}, c, width);
    polyline(cr,
             {{x + 0.15 * s, y + 0.35 * s}, {x + 0.15 * s, y + s}, {x + 0.85 * s, y + s}, {x + 0.85 * s, y + 0.35 * s}},
             c, width);
    polyline(cr, {{x + 0.4 * s, y + s}, {x + 0.4 * s, y + 0.65 * s}, {x + 0.6 * s, y + 0.65 * s}, {x + 0.6 * s, y + s}},
             c, width);
}

void gridGlyph(cairo_t* cr, double x, double y, double s, Rgb c, double width) {
    // Four squares of 0.44 s, one in each corner, leave a 0.12 s gap between them. For s = 22 that
    // gives squares of 9.68 with the second column at 12.32.
    double h = s * 0.44;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            roundedRect(cr, x + i * (s - h), y + j * (s - h), h, h, s * 0.08);
            setColour(cr, c);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        }
}

void clockGlyph(cairo_t* cr, double cx, double cy, double radius, Rgb c, double width) {
    ring(cr, cx, cy, radius, c, width);
    // One stroke draws both hands: from the twelve-o'clock side down to the centre, then out
    // toward the lower right.
    polyline(cr, {{cx, cy - radius * 0.6}, {cx, cy}, {cx + radius * 0.45, cy + radius * 0.3}}, c, width);
}

void personGlyph(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    // The head is filled above the centre, and the body is the upper half of a disc below it,
    // closed into a filled dome.
    circle(cr, cx, cy - s * 0.18, s * 0.2, c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + s * 0.42, s * 0.36, kPi, 2 * kPi);
    cairo_close_path(cr);
    setColour(cr, c);
    cairo_fill(cr);
}

void chevronRight(cairo_t* cr, double x, double y, double w, double h, Rgb c, double width) {
    polyline(cr, {{x, y}, {x + w, y + h / 2}, {x, y + h}}, c, width);
}

void checkMark(cairo_t* cr, double x, double y, double s, Rgb c, double width) {
    polyline(cr, {{x, y + 0.5 * s}, {x + 0.38 * s, y + 0.85 * s}, {x + s, y + 0.1 * s}}, c, width);
}

// The coin's face colour, the colour of its inner ring, and the colour and text of its centre
// label.
struct CoinLook {
    Rgb face, rim, mark;
    const char* label;
};

const CoinLook kGoldCoin = {kGold, rgb(230, 160, 0), rgb(200, 120, 0), "币"};
// Coins frozen until they thaw back into gold ones.
const CoinLook kFrozenCoin = {rgb(130, 195, 245), rgb(60, 150, 230), rgb(20, 100, 190), "冻"};

// The inner ring sits at 0.72 of the radius, with a width of 0.12 of the radius, and the label is
// 0.95 of the radius high. For radius 9 that is a ring of 6.48 with width 1.08 and a label of
// 8.55.
void coinGlyph(cairo_t* cr, double cx, double cy, double radius, const CoinLook& look = kGoldCoin) {
    circle(cr, cx, cy, radius, look.face);
    ring(cr, cx, cy, radius * 0.72, look.rim, radius * 0.12);
    text(cr, look.label, cx, cy, radius * 0.95, look.mark);
}

void cameraGlyph(cairo_t* cr, double x, double y, double s, Rgb body, Rgb lens) {
    fillRounded(cr, x, y + 0.22 * s, s, 0.68 * s, 0.12 * s, body);
    fillRounded(cr, x + 0.3 * s, y + 0.1 * s, 0.4 * s, 0.2 * s, 0.05 * s, body);
    // The lens is a ring made by filling a circle in the lens colour and then a smaller one in the
    // body colour over it.
    circle(cr, x + 0.5 * s, y + 0.56 * s, 0.22 * s, lens);
    circle(cr, x + 0.5 * s, y + 0.56 * s, 0.12 * s, body);
}

// The glyph is 22 points wide, centred across the tab and 6 points from the top. The title is
// centred 10 points above the bottom. Both are red when selected and grey otherwise, and the title
// is bold only when selected.
void tabItem(cairo_t* cr, double w, double h, bool selected, const std::string& title,
             const std::function<void(cairo_t*, double, double, double, Rgb, double)>& glyph) {
    Rgb c = selected ? kRed : kGrey;
    glyph(cr, (w - 22) / 2, 6, 22, c, 1.8);
    text(cr, title, w / 2, h - 10, 10, c, selected);
}

void redButton(cairo_t* cr, double w, double h, bool pressed, const std::string& title = "") {
    // Fills the whole w × h with 5-point corners. A title is drawn only when one is given, at 0.42
    // of the height, so plain backgrounds can share this helper.
    fillRounded(cr, 0, 0, w, h, 5, pressed ? kDarkRed : kRed);
    if (!title.empty()) text(cr, title, w / 2, h / 2, h * 0.42, kWhite);
}

// A button for a white background: red outline and title.
void outlinedButton(cairo_t* cr, double w, double h, const std::string& title) {
    fillRounded(cr, 0, 0, w, h, 5, kWhite);
    strokeRounded(cr, 0, 0, w, h, 5, kRed, 1.5);
    text(cr, title, w / 2, h / 2, h * 0.42, kRed);
}

// page indexes the four arrays, so only 0 to 3 are valid. The background fades from the page's
// colour down to 70% of each channel at the bottom. The page number, counted from 1, sits in a
// translucent disc.
void guidePage(cairo_t* cr, double w, double h, int page) {
    const Rgb tops[] = {rgb(252, 38, 68), rgb(255, 120, 60), rgb(60, 150, 230), rgb(120, 80, 210)};
    const char* titles[] = {"一元夺宝", "人人有机会", "公平公开", "马上开始"};
    const char* lines[] = {"每份只需一个夺宝币", "凑满人次即刻开奖", "幸运号码人人可算", "点击进入星澜集市"};
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
    Rgb top = tops[page];
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, top.r * 0.7, top.g * 0.7, top.b * 0.7);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    circle(cr, w / 2, h * 0.36, w * 0.24, rgb(255, 255, 255, 0.18));
    text(cr, std::to_string(page + 1), w / 2, h * 0.36, w * 0.2, kWhite);
    text(cr, titles[page], w / 2, h * 0.62, 30, kWhite);
    text(cr, lines[page], w / 2, h * 0.69, 16, rgb(255, 255, 255, 0.85), false);
}

void payChannel(cairo_t* cr, double w, double h, Rgb colour, const std::string& mark, const std::string& title) {
    // A square badge with sides h − 8 sits at the left, and the title is centred in the remaining
    // width, moved 6 left. For 140 × 35 the badge is 27 wide and the title centre is at 81.5.
    fillRounded(cr, 1, 4, h - 8, h - 8, 5, colour);
    text(cr, mark, 1 + (h - 8) / 2, h / 2, 15, kWhite);
    text(cr, title, h + (w - h) / 2 - 6, h / 2, 14, kText);
}

void menuIcon(cairo_t* cr, double s, Rgb colour, const std::string& mark) {
    // The disc is one point smaller than half the side, so its edge is not cut off by the
    // picture's border.
    circle(cr, s / 2, s / 2, s / 2 - 1, colour);
    text(cr, mark, s / 2, s / 2, s * 0.5, kWhite);
}

// Width and height are in points, and draw receives them unscaled. main turns the name into the
// PNG's file name.
struct Picture {
    std::string name;
    double width, height;
    std::function<void(cairo_t*, double, double)> draw;
};

std::vector<Picture> pictures() {
    std::vector<Picture> p;
    // Pushes a normal and a selected picture for each tab into p, which the lambda captures by
    // reference. The drawing lambdas copy the title and glyph, so they still hold them after this
    // lambda returns.
    auto tabs = [&](const std::string& base, const std::string& title, auto glyph) {
        p.push_back(
            {base + "_nor", 75, 49, [=](cairo_t* cr, double w, double h) { tabItem(cr, w, h, false, title, glyph); }});
        p.push_back(
            {base + "_pass", 75, 49, [=](cairo_t* cr, double w, double h) { tabItem(cr, w, h, true, title, glyph); }});
    };
    tabs("tabbar_robItem", "夺宝", homeGlyph);
    tabs("tabbar_allProducts", "全部商品", gridGlyph);
    // Adapts the clock glyph, which takes a centre and radius, to the top-left-and-size form that
    // tabItem calls.
    tabs("tabbar_newOpen", "最新揭晓", [](cairo_t* cr, double x, double y, double s, Rgb c, double lw) {
        clockGlyph(cr, x + s / 2, y + s / 2, s / 2, c, lw);
    });
    tabs("tabbar_shoppingCart", "购物车", cartGlyph);
    // An outlined head and shoulders stroked in the tab colour. personGlyph fills instead, which
    // would not match the other outlined tab glyphs.
    tabs("tabbar_myItem", "我的", [](cairo_t* cr, double x, double y, double s, Rgb c, double lw) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + s / 2, y + s * 0.3, s * 0.24, 0, 2 * kPi);
        setColour(cr, c);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_arc(cr, x + s / 2, y + s * 1.05, s * 0.45, kPi * 1.1, kPi * 1.9);
        cairo_stroke(cr);
    });
    // Only a half-point grey line along the top is drawn, and the rest of the picture stays
    // transparent.
    p.push_back({"tabbar_selected_background", 75, 49, [](cairo_t* cr, double w, double) {
                     cairo_rectangle(cr, 0, 0, w, 0.5);
                     setColour(cr, kLightGrey);
                     cairo_fill(cr);
                 }});
    // One drawing shared by both bar heights, which differ only in the size they are written at.
    auto navBar = [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        setColour(cr, kRed);
        cairo_fill(cr);
    };
    p.push_back({"navigationbar_background", 320, 44, navBar});
    p.push_back({"navigationbar_background_tall", 320, 64, navBar});

    p.push_back({"icon_back", 33, 33, [](cairo_t* cr, double, double) {
                     polyline(cr, {{20, 8}, {11, 16.5}, {20, 25}}, kWhite, 2.5);
                 }});
    p.push_back({"gouwuche_logo", 33, 33, [](cairo_t* cr, double, double) { cartGlyph(cr, 5, 6, 23, kWhite, 2); }});
    p.push_back({"gouwuche", 35, 35, [](cairo_t* cr, double w, double h) {
                     circle(cr, w / 2, h / 2, w / 2 - 1, kRed);
                     cartGlyph(cr, 8.5, 9, 18, kWhite, 1.8);
                 }});
    p.push_back({"gouwuchekong_bg", 119, 129, [](cairo_t* cr, double w, double) {
                     circle(cr, w / 2, 52, 48, rgb(232, 232, 232));
                     cartGlyph(cr, w / 2 - 28, 26, 56, kMidGrey, 4);
                     text(cr, "购物车是空的", w / 2, 117, 13, kGrey, false);
                 }});
    p.push_back({"jiazaizhong", 130, 130, [](cairo_t* cr, double w, double) {
                     // Eight dots around a circle of radius 26. Each dot is larger and more opaque
                     // than the one before: from size 4 at alpha 0.25 up to size 6.8 at alpha
                     // 0.88.
                     for (int i = 0; i < 8; ++i) {
                         double a = i * kPi / 4;
                         circle(cr, w / 2 + 26 * std::cos(a), 52 + 26 * std::sin(a), 4 + i * 0.4,
                                rgb(252, 38, 68, 0.25 + i * 0.09));
                     }
                     text(cr, "加载中…", w / 2, 108, 15, kGrey, false);
                 }});
    p.push_back({"zanwujilu", 130, 130, [](cairo_t* cr, double w, double) {
                     fillRounded(cr, w / 2 - 26, 14, 52, 66, 6, kWhite);
                     strokeRounded(cr, w / 2 - 26, 14, 52, 66, 6, kMidGrey, 2);
                     for (int i = 0; i < 3; ++i)
                         polyline(cr, {{w / 2 - 14, 32.0 + i * 14}, {w / 2 + 14, 32.0 + i * 14}}, kMidGrey, 3);
                     text(cr, "暂无记录", w / 2, 104, 15, kGrey, false);
                 }});
    // Each guide page is written at two sizes, as start1–4 and start2_1–4. i is captured by value,
    // so every lambda keeps its own page.
    for (int i = 0; i < 4; ++i) {
        p.push_back({"start" + std::to_string(i + 1), 375, 667,
                     [i](cairo_t* cr, double w, double h) { guidePage(cr, w, h, i); }});
        p.push_back({"start2_" + std::to_string(i + 1), 320, 480,
                     [i](cairo_t* cr, double w, double h) { guidePage(cr, w, h, i); }});
    }
    p.push_back({"zfbPay", 140, 35,
                 [](cairo_t* cr, double w, double h) { payChannel(cr, w, h, rgb(0, 150, 230), "钱", "钱包支付"); }});
    p.push_back(
        {"wxPay", 140, 35, [](cairo_t* cr, double w, double h) { payChannel(cr, w, h, kGreen, "聚", "聚合支付"); }});
    p.push_back({"jdPay", 140, 35,
                 [](cairo_t* cr, double w, double h) { payChannel(cr, w, h, rgb(230, 60, 50), "快", "快捷支付"); }});
    p.push_back(
        {"hometitle", 89, 30, [](cairo_t* cr, double w, double h) { text(cr, "星澜集市", w / 2, h / 2, 19, kWhite); }});
    p.push_back({"account_bgimage", 275, 100, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, 6, kWhite);
                     strokeRounded(cr, 0, 0, w, h, 6, kLightGrey, 1);
                 }});
    p.push_back({"loginImage", 190, 45, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, false, "登录"); }});
    p.push_back({"loginImage_s", 190, 45, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, true, "登录"); }});
    // Three pairs of names that share the same red button, normal and pressed, with no title.
    for (auto [name, pressed] : {std::pair{"buttonbgImage", false},
                                 {"buttonbgImage_s", true},
                                 {"redBtn", false},
                                 {"redBtn_s", true},
                                 {"jixubtn", false},
                                 {"jixubtn_s", true}}) {
        // The pressed flag is copied into a plain variable, so the lambda captures its own copy.
        bool down = pressed;
        p.push_back({name, 190, 45, [down](cairo_t* cr, double w, double h) { redButton(cr, w, h, down); }});
    }
    // A plain orange block with no title, and a darker orange for the pressed state.
    p.push_back(
        {"qujiesuan", 160, 35, [](cairo_t* cr, double w, double h) { fillRounded(cr, 0, 0, w, h, 5, kOrange); }});
    p.push_back({"qujiesuan_s", 160, 35,
                 [](cairo_t* cr, double w, double h) { fillRounded(cr, 0, 0, w, h, 5, rgb(205, 95, 0)); }});
    // The checked and unchecked boxes of a selection list: a red box with a white tick, and a grey
    // outline.
    p.push_back({"bank_list_icon1", 18, 18, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 1, 1, w - 2, h - 2, 3, kRed);
                     checkMark(cr, 4.5, 4.5, 9, kWhite, 2);
                 }});
    p.push_back({"bank_list_icon2", 18, 18,
                 [](cairo_t* cr, double w, double h) { strokeRounded(cr, 1, 1, w - 2, h - 2, 3, kGrey, 1.5); }});
    // The fill and the track of a progress bar, both pills because the radius is half the height.
    p.push_back({"jindu1", 200, 8,
                 [](cairo_t* cr, double w, double h) { fillRounded(cr, 0, 0, w, h, h / 2, rgb(255, 90, 60)); }});
    p.push_back({"jindu2", 200, 8,
                 [](cairo_t* cr, double w, double h) { fillRounded(cr, 0, 0, w, h, h / 2, rgb(230, 230, 230)); }});
    // w is used for both coordinates because the picture is square.
    p.push_back(
        {"pastPublish", 15, 15, [](cairo_t* cr, double w, double) { clockGlyph(cr, w / 2, w / 2, 6.5, kRed, 1.5); }});
    p.push_back(
        {"baskCommodity", 15, 15, [](cairo_t* cr, double, double) { cameraGlyph(cr, 0.5, 0.5, 14, kRed, kWhite); }});
    p.push_back({"allJoin", 15, 15, [](cairo_t* cr, double w, double) { personGlyph(cr, w / 2, w / 2, 14, kRed); }});
    p.push_back({"qianjin", 12, 19, [](cairo_t* cr, double, double) { chevronRight(cr, 3, 3, 6, 13, kGrey, 2); }});
    p.push_back({"more_arrow", 30, 30, [](cairo_t* cr, double, double) { chevronRight(cr, 12, 8, 7, 14, kGrey, 2); }});
    p.push_back({"tag_winner", 50, 50, [](cairo_t* cr, double, double) { cornerRibbon(cr, 50, kRed, "获得者"); }});
    p.push_back({"beforewiner", 18, 50, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, 3, kOrange);
                     verticalText(cr, {"上", "期", "获", "奖"}, w / 2, h / 2, 10, kWhite);
                 }});
    p.push_back({"openwiner", 18, 50, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, 3, kRed);
                     verticalText(cr, {"即", "将", "揭", "晓"}, w / 2, h / 2, 10, kWhite);
                 }});
    auto avatar = [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2, h / 2, w / 2, kMidGrey);
        cairo_save(cr);
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * kPi);
        cairo_clip(cr);
        personGlyph(cr, w / 2, h * 0.55, w * 0.8, kWhite);
        cairo_restore(cr);
    };
    p.push_back({"userhead", 60, 60, avatar});
    p.push_back({"head", 60, 60, avatar});
    // The product sections' mark: their headers write their own titles beside it.
    p.push_back({"main_hot", 67, 40, [](cairo_t* cr, double, double) { fillRounded(cr, 8, 11, 4, 18, 2, kRed); }});
    // The same bar as main_hot, with a title centred 6 points right of the middle.
    p.push_back({"main_new", 67, 40, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 8, 11, 4, 18, 2, kRed);
                     text(cr, "最新揭晓", w / 2 + 6, h / 2, 13, rgb(50, 50, 50));
                 }});
    // A placeholder for product pictures: a grey frame with a sun and a line of hills, and text
    // below.
    p.push_back({"commodityLoad", 100, 100, [](cairo_t* cr, double w, double h) {
                     cairo_rectangle(cr, 0, 0, w, h);
                     setColour(cr, kPaleGrey);
                     cairo_fill(cr);
                     fillRounded(cr, 28, 24, 44, 36, 4, kMidGrey);
                     circle(cr, 40, 35, 5, kWhite);
                     polyline(cr, {{30, 58}, {46, 42}, {56, 52}, {62, 46}, {70, 56}}, kWhite, 2.5);
                     text(cr, "星澜集市", w / 2, 76, 11, kGrey, false);
                 }});
    p.push_back({"calucellline", 4, 40,
                 [](cairo_t* cr, double w, double h) { fillRounded(cr, 1, 0, w - 2, h, 1, rgb(252, 38, 68, 0.5)); }});
    p.push_back({"subNumImage", 30, 30, [](cairo_t* cr, double w, double h) {
                     strokeRounded(cr, 0, 0, w, h, 3, kLightGrey, 1);
                     // The minus sign is drawn alone here, and addNumImage adds a vertical stroke
                     // to it to make the plus.
                     polyline(cr, {{9, h / 2}, {21, h / 2}}, kText, 2);
                 }});
    p.push_back({"addNumImage", 30, 30, [](cairo_t* cr, double w, double h) {
                     strokeRounded(cr, 0, 0, w, h, 3, kLightGrey, 1);
                     polyline(cr, {{9, h / 2}, {21, h / 2}}, kText, 2);
                     polyline(cr, {{w / 2, 9}, {w / 2, 21}}, kText, 2);
                 }});
    p.push_back({"editNumImage", 60, 30, [](cairo_t* cr, double w, double h) {
                     // The rectangle is inset by half the line width, so the 1-point border stays
                     // inside the 60 × 30 box.
                     cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
                     setColour(cr, kLightGrey);
                     cairo_set_line_width(cr, 1);
                     cairo_stroke(cr);
                 }});
    p.push_back({"deleteShopImage", 30, 35, [](cairo_t* cr, double, double) {
                     // A bin drawn as four strokes: lid, handle, body, and a centre line.
                     polyline(cr, {{7, 11}, {23, 11}}, kGrey, 2);
                     polyline(cr, {{12, 11}, {12, 8}, {18, 8}, {18, 11}}, kGrey, 1.5);
                     polyline(cr, {{9, 13}, {10, 27}, {20, 27}, {21, 13}}, kGrey, 2);
                     polyline(cr, {{15, 15}, {15, 24}}, kGrey, 1.5);
                 }});
    p.push_back({"bill_order_pay_select", 30, 30, [](cairo_t* cr, double w, double h) {
                     circle(cr, w / 2, h / 2, 11, kRed);
                     checkMark(cr, 9, 9.5, 12, kWhite, 2.2);
                 }});
    p.push_back({"bill_order_pay_unselect", 30, 30,
                 [](cairo_t* cr, double w, double h) { ring(cr, w / 2, h / 2, 10.5, kGrey, 1.5); }});
    // A selected radio: a red disc with a white centre. The unselected one below is a grey ring of
    // nearly the same size.
    p.push_back({"selected", 20, 20, [](cairo_t* cr, double w, double h) {
                     circle(cr, w / 2, h / 2, 9, kRed);
                     circle(cr, w / 2, h / 2, 4, kWhite);
                 }});
    p.push_back(
        {"noselected", 20, 20, [](cairo_t* cr, double w, double h) { ring(cr, w / 2, h / 2, 8.5, kGrey, 1.5); }});
    p.push_back({"noselectedBox", 100, 35, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, 4, kWhite);
                     strokeRounded(cr, 0, 0, w, h, 4, kLightGrey, 1);
                 }});
    p.push_back({"selectedBox", 100, 35, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, 4, rgb(255, 240, 242));
                     strokeRounded(cr, 0, 0, w, h, 4, kRed, 1.5);
                     // A red corner tab at the bottom right that follows the box's rounded corner.
                     // It runs down the right edge from h − 14, round the 4-point corner, and back
                     // along the bottom to w − 14.
                     cairo_move_to(cr, w, h - 14);
                     cairo_line_to(cr, w, h - 4);
                     cairo_arc(cr, w - 4, h - 4, 4, 0, kPi / 2);
                     cairo_line_to(cr, w - 14, h);
                     cairo_close_path(cr);
                     setColour(cr, kRed);
                     cairo_fill(cr);
                 }});
    p.push_back(
        {"submitLongBtn", 301, 42, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, false, "立即充值"); }});
    p.push_back({"savebtn", 140, 42, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, false, "保存"); }});
    p.push_back({"unfreezeImage", 50, 50,
                 [](cairo_t* cr, double, double) { cornerRibbon(cr, 50, rgb(60, 150, 230), "待解冻"); }});
    p.push_back({"zhongjiang", 40, 40, [](cairo_t* cr, double w, double h) {
                     circle(cr, w / 2, h / 2, w / 2 - 1, kRed);
                     ring(cr, w / 2, h / 2, w / 2 - 4, kGold, 1.2);
                     text(cr, "中奖", w / 2, h / 2, 12, kWhite);
                 }});
    p.push_back({"denglu", 98, 37, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, false, "登录"); }});
    p.push_back({"zhuce", 98, 37, [](cairo_t* cr, double w, double h) { outlinedButton(cr, w, h, "注册"); }});
    p.push_back({"chongzhi", 98, 37, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, false, "充值"); }});
    p.push_back({"chongzhi_s", 98, 37, [](cairo_t* cr, double w, double h) { redButton(cr, w, h, true, "充值"); }});
    p.push_back({"moneyImage", 20, 20, [](cairo_t* cr, double w, double h) { coinGlyph(cr, w / 2, h / 2, 9); }});
    p.push_back({"frostMoneyImage", 20, 20,
                 [](cairo_t* cr, double w, double h) { coinGlyph(cr, w / 2, h / 2, 9, kFrozenCoin); }});
    p.push_back({"wode_paizhao", 20, 20, [](cairo_t* cr, double w, double h) {
                     circle(cr, w / 2, h / 2, w / 2, kWhite);
                     cameraGlyph(cr, 4, 4.5, 12, kRed, kWhite);
                 }});
    p.push_back({"addImageBtn", 100, 100, [](cairo_t* cr, double w, double h) {
                     double dash[] = {6, 4};
                     // Dashes apply to the outline only. They are reset to solid before the plus
                     // is drawn, because the dash setting would otherwise carry on to those
                     // strokes.
                     cairo_set_dash(cr, dash, 2, 0);
                     strokeRounded(cr, 0, 0, w, h, 6, kGrey, 1.5);
                     cairo_set_dash(cr, nullptr, 0, 0);
                     polyline(cr, {{w / 2 - 16, h / 2}, {w / 2 + 16, h / 2}}, kGrey, 3);
                     polyline(cr, {{w / 2, h / 2 - 16}, {w / 2, h / 2 + 16}}, kGrey, 3);
                 }});
    // The pressed version below differs only in a darker translucent black.
    p.push_back({"revokeBtn", 34, 18, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, h / 2, rgb(0, 0, 0, 0.55));
                     text(cr, "删除", w / 2, h / 2, 10, kWhite);
                 }});
    p.push_back({"revoke_sBtn", 34, 18, [](cairo_t* cr, double w, double h) {
                     fillRounded(cr, 0, 0, w, h, h / 2, rgb(0, 0, 0, 0.8));
                     text(cr, "删除", w / 2, h / 2, 10, kWhite);
                 }});
    p.push_back({"water_mark1", 120, 36, [](cairo_t* cr, double w, double h) {
                     // White on a dark band, so that it reads on light pictures as on dark ones.
                     fillRounded(cr, 0, 0, w, h, 6, rgb(0, 0, 0, 0.45));
                     strokeRounded(cr, 0, 0, w, h, 6, rgb(255, 255, 255, 0.8), 1.5);
                     text(cr, "星澜集市 晒单", w / 2, h / 2, 14, rgb(255, 255, 255, 0.95));
                 }});
    // The application's icon: a coin on the shop's red, as shared pages show it.
    p.push_back({"AppIcon", 60, 60, [](cairo_t* cr, double w, double h) {
                     // A vertical gradient from the shop red to the darker red, filling a rounded
                     // square with 13-point corners. The pattern is destroyed after the fill,
                     // which has already used it.
                     cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
                     cairo_pattern_add_color_stop_rgb(gradient, 0, kRed.r, kRed.g, kRed.b);
                     cairo_pattern_add_color_stop_rgb(gradient, 1, kDarkRed.r, kDarkRed.g, kDarkRed.b);
                     roundedRect(cr, 0, 0, w, h, 13);
                     cairo_set_source(cr, gradient);
                     cairo_fill(cr);
                     cairo_pattern_destroy(gradient);
                     // The gold coin sits above the centre, at 0.42 of the height, leaving room
                     // for the short label near the bottom.
                     coinGlyph(cr, w / 2, h * 0.42, 17);
                     text(cr, "星澜", w / 2, h * 0.82, 10, kWhite);
                 }});
    // One round icon for each menu type, with its colour and a one-character mark.
    const std::vector<std::tuple<std::string, Rgb, std::string>> menu = {
        {"buy", rgb(252, 38, 68), "抢"},
        {"lucky", kOrange, "奖"},
        {"bask", rgb(240, 90, 150), "晒"},
        {"address", rgb(60, 150, 230), "址"},
        {"logistics", kGreen, "运"},
        {"ask", rgb(120, 80, 210), "问"},
        {"topup", kAmber, "充"},
        {"feedback", kTeal, "馈"},
        {"activity", rgb(230, 60, 50), "活"},
        {"share", rgb(90, 120, 200), "享"},
    };
    // The colour and mark are copied into plain variables so the lambda captures its own copies.
    // Each icon is written as item_<type>, the icon name the user-centre menu test expects for
    // valid rows such as item_buy.
    for (const auto& [type, colour, mark] : menu) {
        Rgb c = colour;
        std::string m = mark;
        p.push_back({"item_" + type, 35, 35, [c, m](cairo_t* cr, double w, double) { menuIcon(cr, w, c, m); }});
    }
    return p;
}

}  // namespace

// Takes exactly one argument, the output directory, and exits with 2 otherwise. Pictures are
// written in list order, and the program stops with 1 at the first PNG that cannot be written.
// Files written before the failure are left in place. A missing directory fails at the first
// write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    for (const Picture& picture : pictures()) {
        // Pixel sizes are rounded up. For example, 140 × 35 points becomes 280 × 70 pixels, and a
        // fractional size would gain a pixel rather than lose one.
        int w = static_cast<int>(std::ceil(picture.width * kScale));
        int h = static_cast<int>(std::ceil(picture.height * kScale));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        // Scaling before drawing lets every drawing use point coordinates. Without it, each
        // picture would fill only the top-left quarter of its surface.
        cairo_scale(cr, kScale, kScale);
        picture.draw(cr, picture.width, picture.height);
        // The context is destroyed before writing. The surface still holds the drawn pixels and is
        // freed on both paths that follow.
        cairo_destroy(cr);
        std::string path = dir + "/" + picture.name + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            cairo_surface_destroy(surface);
            return 1;
        }
        cairo_surface_destroy(surface);
    }
    return 0;
}
