/*
 * Renders view trees through kit::Painter into cairo image surfaces and checks the result pixel by
 * pixel. Each check reads back either single probe points or counts of pixels matching a colour
 * predicate inside a rectangle given in points. Rectangles are scaled to pixels with the painter's
 * scale. Tests that need a window, a first responder, the keyboard or an action sheet end with
 * kit::Application::shared().reset(), so later tests start without that shared state.
 */
#include "kit/render/Painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/ui/ActionSheet.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Label.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/Picker.h"
#include "kit/ui/TabBarButton.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"
#include "support/TestViews.h"

using kit::Color;
using kit::Rect;
using kit::View;

namespace {

// A colour with straight (not premultiplied) channels from 0 to 255, compared exactly with == or
// loosely with near().
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// The colour at (x, y) in pixels, with the alpha taken out again.
Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // Assumes an ARGB32 image surface: each pixel is one native 32-bit word with alpha in the top
    // byte.
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Steps down `y` rows by the stride, which can be wider than 4 * width, then indexes the x-th
    // word of that row.
    uint32_t argb = reinterpret_cast<uint32_t*>(data + y * stride)[x];
    int a = argb >> 24;
    // Cairo stores colour premultiplied by alpha, so each channel is divided back. For example,
    // half-alpha blue stored as a=128, b=128 gives 128 * 255 / 128 = 255. A fully transparent
    // pixel reads as all zeros.
    auto channel = [a](uint32_t v) { return a == 0 ? 0 : static_cast<int>((v & 0xff) * 255 / a); };
    return {channel(argb >> 16), channel(argb >> 8), channel(argb), a};
}

// Allows up to 3 per channel, which absorbs rounding in blending and in the un-premultiplying done
// by pixelAt.
bool near(Pixel got, Pixel want) {
    return std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3 &&
           std::abs(got.a - want.a) <= 3;
}

using TestViews::box;

const Pixel kClear{0, 0, 0, 0};
const Pixel kWhite{255, 255, 255, 255};
const Pixel kRed{252, 38, 68, 255};
const Pixel kBlue{0, 0, 255, 255};

// One expected colour at a point. The loop multiplies the point by the painter's scale to find the
// pixel.
struct Probe {
    int x, y;  // points
    Pixel expected;
};

// One scene and its probes. `build` is called afresh for every scale, so each render starts from
// an untouched tree.
struct Case {
    const char* what;
    std::function<std::shared_ptr<View>()> build;  // a 100 x 100 tree
    std::vector<Probe> probes;
};

// A child of `parent` that spills 20 points past its right edge.
std::shared_ptr<View> spilling(bool clips) {
    // The child runs from x 10 to 70, so its part from 50 to 70 lies outside the 50-point parent.
    // The root is clear, so anything cut away reads as kClear.
    auto parent = box({0, 0, 50, 100}, Color::white());
    parent->setClipsToBounds(clips);
    parent->addSubview(box({10, 10, 60, 20}, Color::rgb(252, 38, 68)));
    auto root = box({0, 0, 100, 100}, Color::clear());
    root->addSubview(parent);
    return root;
}

// Exposes setBoundsOrigin, which the scroll case needs to move the content under the view.
class PublicScroll : public View {
public:
    using View::View;
    void scrollTo(kit::Point origin) { setBoundsOrigin(origin); }
};

TEST(Painter, DrawsTheLookOfViews) {
    const Case cases[] = {
        {"background alpha blends over the parent",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             // Half-transparent blue over white: each of red and green becomes 255 * 0.5 ≈ 127,
             // blue stays 255.
             root->addSubview(box({0, 0, 100, 100}, Color::rgb(0, 0, 255, 0.5)));
             return root;
         },
         {{50, 50, {127, 127, 255, 255}}}},
        {"view alpha fades the whole subtree once",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             auto faded = box({0, 0, 100, 100}, Color::rgb(0, 0, 255));
             faded->addSubview(box({0, 0, 50, 100}, Color::rgb(0, 0, 255)));
             // Group opacity: the inner blue box is drawn over opaque blue first and the result is
             // faded once. Fading each view on its own would stack two half-blue layers on the
             // left half, leaving red near 63 instead of 127 there.
             faded->setAlpha(0.5);
             root->addSubview(faded);
             return root;
         },
         {{25, 50, {127, 127, 255, 255}}, {75, 50, {127, 127, 255, 255}}}},
        {"a faded view's subview that spills past it fades too",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             auto faded = box({0, 0, 40, 100}, Color::clear());
             // The child covers x 20 to 80 while `faded` is only 40 wide. The probe at 70 shows
             // that the fade also reaches what spills past the faded view's bounds, while 90 lies
             // beyond the child.
             faded->addSubview(box({20, 0, 60, 100}, Color::rgb(0, 0, 255)));
             faded->setAlpha(0.5);
             root->addSubview(faded);
             return root;
         },
         {{30, 50, {127, 127, 255, 255}}, {70, 50, {127, 127, 255, 255}}, {90, 50, kWhite}}},
        {"rounded corners leave the corners empty",
         [] {
             auto view = box({0, 0, 100, 100}, Color::rgb(252, 38, 68));
             // A radius of 30 takes (1,1) and (98,98) outside the arcs. (50,1) lies on the
             // straight top edge, so it stays filled.
             view->setCornerRadius(30);
             return view;
         },
         {{1, 1, kClear}, {98, 98, kClear}, {50, 50, kRed}, {50, 1, kRed}}},
        {"a border is drawn inside the edge, over the subviews",
         [] {
             auto view = box({0, 0, 100, 100}, Color::white());
             view->addSubview(box({0, 0, 100, 100}, Color::rgb(252, 38, 68)));
             // The 4-point border covers x 0 to 4 and 96 to 100, so probes at 1 and 98 hit it. Its
             // blue shows on top of the red subview, which fills the whole view.
             view->setBorder(4, Color::rgb(0, 0, 255));
             return view;
         },
         {{1, 50, kBlue}, {98, 50, kBlue}, {50, 50, kRed}}},
        {"without clipping a subview spills out", [] { return spilling(false); }, {{60, 20, kRed}, {40, 20, kRed}}},
        {"clipping cuts a subview at the edge", [] { return spilling(true); }, {{60, 20, kClear}, {40, 20, kRed}}},
        {"hidden and fully transparent views are not drawn",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             auto hidden = box({0, 0, 50, 100}, Color::rgb(252, 38, 68));
             hidden->setHidden(true);
             auto transparent = box({50, 0, 50, 100}, Color::rgb(252, 38, 68));
             transparent->setAlpha(0);
             root->addSubview(hidden);
             root->addSubview(transparent);
             return root;
         },
         {{25, 50, kWhite}, {75, 50, kWhite}}},
        {"a transform scales around the view's centre",
         [] {
             auto root = box({0, 0, 100, 100}, Color::white());
             auto scaled = box({0, 0, 100, 100}, Color::rgb(252, 38, 68));
             // Scaling by 0.5 about the centre (50,50) maps the 100-point box to 25..75. This puts
             // probes 30 and 70 inside it and 20 and 80 outside.
             scaled->setTransform(kit::Transform::scale(0.5));
             root->addSubview(scaled);
             return root;
         },
         {{20, 20, kWhite}, {30, 30, kRed}, {70, 70, kRed}, {80, 80, kWhite}}},
        {"a scrolled view shows its content moved by the offset",
         [] {
             auto scroll = std::make_shared<PublicScroll>(Rect{0, 0, 100, 100});
             scroll->setBackgroundColor(Color::white());
             scroll->addSubview(box({0, 100, 100, 50}, Color::rgb(252, 38, 68)));
             // The content sits at y 100..150. A bounds origin of 60 draws it at 40..90, so 50 and
             // 89 are red while 30 and 95 are white.
             scroll->scrollTo({0, 60});
             return std::static_pointer_cast<View>(scroll);
         },
         {{50, 30, kWhite}, {50, 50, kRed}, {50, 89, kRed}, {50, 95, kWhite}}},
        {"the view's own origin is ignored: it is drawn at the picture's corner",
         [] {
             // The frame origin (40,40) is not applied: the 100x100 box fills the picture from its
             // corner.
             return box({40, 40, 100, 100}, Color::rgb(252, 38, 68));
         },
         {{1, 1, kRed}}},
    };
    for (const Case& c : cases) {
        // Each case is drawn at 1 and 2 pixels per point, to catch layout that holds at one scale
        // only.
        for (double scale : {1.0, 2.0}) {
            auto surface = kit::Painter(scale).render(*c.build());
            // ASSERT ends the whole test here, because a surface of the wrong size would make the
            // probe offsets meaningless.
            ASSERT_EQ(cairo_image_surface_get_width(surface.get()), static_cast<int>(100 * scale)) << c.what;
            for (const Probe& probe : c.probes) {
                Pixel got =
                    pixelAt(surface.get(), static_cast<int>(probe.x * scale), static_cast<int>(probe.y * scale));
                EXPECT_TRUE(near(got, probe.expected)) << c.what << " at scale " << scale << ", (" << probe.x << ","
                                                       << probe.y << "): got " << got << " want " << probe.expected;
            }
        }
    }
}

// Visits every pixel of the surface and counts those the predicate accepts. Callers also use it
// just to visit each pixel.
int countPixels(cairo_surface_t* surface, const std::function<bool(Pixel)>& matches) {
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) count += matches(pixelAt(surface, x, y));
    return count;
}

// Mostly opaque and near black in every channel, so the white background, red and the blue caret
// do not count.
bool isDark(Pixel p) { return p.a > 128 && p.r < 100 && p.g < 100 && p.b < 100; }

// The rectangle is in points. Both ends are multiplied by `scale` and truncated, so {0, 45, 60,
// 45} at scale 2 covers pixel rows 90..179 and columns 0..119.
int countIn(cairo_surface_t* surface, Rect points, double scale, const std::function<bool(Pixel)>& matches) {
    int count = 0;
    for (int y = static_cast<int>(points.y * scale); y < static_cast<int>(points.maxY() * scale); ++y)
        for (int x = static_cast<int>(points.x * scale); x < static_cast<int>(points.maxX() * scale); ++x)
            count += matches(pixelAt(surface, x, y));
    return count;
}

TEST(Painter, LabelsDrawTheirTextWithinTheirBox) {
    auto root = box({0, 0, 200, 60}, Color::white());
    auto label = kit::Label::create({0, 0, 200, 60}, "一元夺宝 Shop");
    label->setTextAlignment(kit::TextAlignment::Center);
    root->addSubview(label);
    // At scale 2 the 200x60 root becomes a 400x120 surface, so a threshold of 200 dark pixels is a
    // small share of it.
    auto surface = kit::Painter(2).render(*root);
    int ink = countPixels(surface.get(), isDark);
    EXPECT_GT(ink, 200) << "the text (Chinese included) leaves ink";

    // Empty text must leave no dark pixel, so nothing but the white background is drawn.
    label->setText("");
    EXPECT_EQ(countPixels(kit::Painter(2).render(*root).get(), isDark), 0);

    label->setText("一元夺宝 Shop");
    label->setTextColor(Color::rgb(252, 38, 68));
    auto red = kit::Painter(2).render(*root);
    // With red text no pixel is near black. At least some pixels match kRed within tolerance,
    // showing the text colour is used rather than a default.
    EXPECT_EQ(countPixels(red.get(), isDark), 0) << "the label's colour is used";
    EXPECT_GT(countPixels(red.get(), [](Pixel p) { return near(p, kRed); }), 50);
}

TEST(Painter, EveryFontNameIsDrawnInTheHouseTypeface) {
    auto root = box({0, 0, 200, 30}, Color::white());
    auto label = kit::Label::create({0, 0, 200, 30}, "2026-12-13 01:42:49.591 一元侠");
    root->addSubview(label);
    // Sets the font on the same label and renders the same root, so two renders differ only by the
    // font.
    auto drawn = [&](kit::Font font) {
        label->setFont(std::move(font));
        return kit::Painter(2).render(*root);
    };
    struct Case {
        kit::Font named, house;
    };
    // Each named font must give byte-identical output to the house font it maps to, bold for the
    // bold name. An unknown name falls back to the plain system font.
    const Case cases[] = {
        {kit::Font::named("HelveticaNeue", 14), kit::Font::system(14)},
        {kit::Font::named("Arial", 13), kit::Font::system(13)},
        {kit::Font::named("HelveticaNeue-Bold", 14), kit::Font::bold(14)},
        {kit::Font::named("NoSuchFace", 14), kit::Font::system(14)},
    };
    for (const Case& c : cases) {
        auto named = drawn(c.named), house = drawn(c.house);
        // Both surfaces come from the same 200x30 root at scale 2, so they share size and stride,
        // and stride * height covers all pixel bytes.
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(house.get()) *
                                                 cairo_image_surface_get_height(house.get()));
        EXPECT_EQ(
            std::memcmp(cairo_image_surface_get_data(named.get()), cairo_image_surface_get_data(house.get()), bytes), 0)
            << c.named.family;
    }
}

TEST(Painter, TextsThatHaveRoomInTheirBoxAreNotCut) {
    auto root = box({0, 0, 160, 30}, Color::white());
    // Where the ink is: rows of the box (in points) that hold dark pixels.
    auto inkRows = [&](const std::shared_ptr<View>& view) {
        // The view is added, rendered and removed again each time, so the root can be reused for
        // the next view.
        root->addSubview(view);
        auto surface = kit::Painter(2).render(*root);
        view->removeFromSuperview();
        std::vector<int> rows;
        // Checks each one-point strip of the 30-point box (two pixel rows at scale 2) and keeps
        // the indices of strips holding ink.
        for (int y = 0; y < 30; ++y)
            if (countIn(surface.get(), {0, static_cast<double>(y), 160, 1}, 2, isDark) > 0) rows.push_back(y);
        return rows;
    };

    // Two lines of 12-point text in 30 points, as an announcement time is shown: both fit.
    auto time = kit::Label::create({0, 0, 106, 30}, "2026-12-12 23:04:05.123");
    time->setFont(kit::Font::system(12));
    time->setNumberOfLines(2);
    // Two 12-point lines nearly fill 30 points. Ink starting before 6 and ending after 24 means
    // both lines were laid out, not one line cut off or clipped.
    std::vector<int> rows = inkRows(time);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 6) << "the date on the first line";
    EXPECT_GT(rows.back(), 24) << "the time on the second";

    // A password of 15 characters: its dots stay on one line, in the middle of the field.
    auto password = kit::TextField::create({0, 0, 160, 30});
    password->setFont(kit::Font::system(15));
    password->setSecureTextEntry(true);
    password->setText("123456789012345");
    rows = inkRows(password);
    ASSERT_FALSE(rows.empty());
    // A single line of dots kept between 10 and 20 of a 30-point field shows that it is vertically
    // centred and not wrapped to a second line.
    EXPECT_GE(rows.front(), 10);
    EXPECT_LE(rows.back(), 20);
}

TEST(Painter, ATextViewShowsThePartOfItsTextItIsScrolledTo) {
    // The window is made key and visible before becomeFirstResponder, so the text view takes input
    // and shows its caret.
    auto window = kit::Window::create();
    auto text = kit::TextView::create({0, 0, 200, 90});
    text->setFont(kit::Font::system(15));
    text->setBackgroundColor(Color::white());
    window->addSubview(text);
    window->makeKeyAndVisible();
    text->becomeFirstResponder();
    // Nine lines, the last one short, typed in: the view scrolls to its end.
    for (const char* line : {"一", "二", "三", "四", "五", "六", "七", "八"})
        text->insertText("第" + std::string(line) + "行\n");
    text->insertText("末");
    // Picks the caret by colour: opaque, with little red, middling green and strong blue, so
    // neither black text nor white background matches.
    auto isCaret = [](Pixel p) { return p.a > 200 && p.r < 60 && p.g > 90 && p.g < 150 && p.b > 220; };
    auto surface = kit::Painter(2).render(*window);
    // After typing the view has scrolled to its end, so the caret follows the one-character last
    // line in the lower left. None of it appears in the right part.
    EXPECT_GT(countIn(surface.get(), {0, 45, 60, 45}, 2, isCaret), 0) << "the caret after the short last line";
    EXPECT_EQ(countIn(surface.get(), {60, 0, 140, 90}, 2, isCaret), 0);
    EXPECT_EQ(countIn(surface.get(), {60, 0, 140, 90}, 2, isDark), 0) << "no line cut with an ellipsis";

    // Dragged back to the top: the first line shows at the top, the caret is out of sight.
    text->userDrag({0, 500});
    surface = kit::Painter(2).render(*window);
    EXPECT_GT(countIn(surface.get(), {0, 0, 40, 30}, 2, isDark), 0);
    EXPECT_EQ(countIn(surface.get(), {0, 0, 200, 90}, 2, isCaret), 0);
    // Clears the key window and first responder, which are shared by tests in the same process.
    kit::Application::shared().reset();
}

TEST(Painter, TranslucentTextIsBlendedWithItsAlpha) {
    auto root = box({0, 0, 200, 60}, Color::white());
    auto label = kit::Label::create({0, 0, 200, 60}, "一元夺宝 Shop");
    label->setFont(kit::Font::bold(30));
    root->addSubview(label);
    // Returns the smallest red channel over the render. For black text on white this is where the
    // glyphs are most opaque.
    auto darkest = [&](Color color, double viewAlpha) {
        label->setTextColor(color);
        label->setAlpha(viewAlpha);
        auto surface = kit::Painter(2).render(*root);
        int lowest = 255;
        // The predicate always answers false. It is used only to visit every pixel and update
        // `lowest`.
        countPixels(surface.get(), [&](Pixel p) {
            lowest = std::min(lowest, p.r);
            return false;
        });
        return lowest;
    };
    EXPECT_LT(darkest(Color::black(), 1), 10);
    // The text's cores show white through at the colour's (or the view's) alpha.
    EXPECT_NEAR(darkest(Color::black(0.5), 1), 127, 8);
    EXPECT_NEAR(darkest(Color::black(), 0.5), 127, 8);
    // Colour alpha and view alpha multiply: 0.5 * 0.5 = 0.25 coverage leaves 255 * 0.75 ≈ 191 at
    // the glyph cores.
    EXPECT_NEAR(darkest(Color::black(0.5), 0.5), 191, 8);
    // Zero alpha text leaves the white background untouched, so not even one pixel darkens.
    EXPECT_EQ(darkest(Color::black(0), 1), 255);
}

TEST(Painter, PicturesFollowTheirContentModeAndMissingOnesShowAPlaceholder) {
    auto root = box({0, 0, 100, 50}, Color::white());
    // icon_back is a white chevron on a clear square: over red its ink shows as white.
    auto picture = kit::ImageView::create({0, 0, 100, 50}, "icon_back");
    picture->setBackgroundColor(Color::rgb(252, 38, 68));
    picture->setContentMode(kit::ImageView::ContentMode::AspectFit);
    root->addSubview(picture);
    // A 33-point square fitted into 100x50 is drawn 50x50 at x 25..75. The chevron's 11..20 then
    // maps to about 25 + 11 * 50/33 ≈ 41.7 to 25 + 20 * 50/33 ≈ 55.3, inside the 40..56 band.
    auto fit = kit::Painter(1).render(*root);
    auto whiteIn = [&](cairo_surface_t* s, int x0, int x1) {
        int count = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = x0; x < x1; ++x) count += near(pixelAt(s, x, y), kWhite);
        return count;
    };
    // The chevron spans x 11 to 20 of the 33-point picture.
    EXPECT_EQ(whiteIn(fit.get(), 0, 40), 0) << "aspect fit keeps the square picture 50 points wide in the middle";
    EXPECT_GT(whiteIn(fit.get(), 40, 56), 0);

    picture->setContentMode(kit::ImageView::ContentMode::ScaleToFill);
    // Stretched to 100 points wide, the chevron's 11..20 maps to about 33.3..60.6, so white
    // appears in columns 33..40, where aspect fit left none.
    EXPECT_GT(whiteIn(kit::Painter(1).render(*root).get(), 33, 40), 0) << "scale to fill stretches it to 100 points";

    picture->setImageNamed("no_such_picture_at_all");
    auto missing = kit::Painter(1).render(*root);
    // An unknown name still draws something: a light grey box over the view's red background,
    // checked near the corner.
    EXPECT_TRUE(near(pixelAt(missing.get(), 2, 2), {236, 236, 236, 255})) << "placeholder box";
}

TEST(Painter, SnapshotWritesAPngAndReportsAFileItCannotWrite) {
    auto view = box({0, 0, 30, 20}, Color::rgb(252, 38, 68));
    auto file = std::filesystem::temp_directory_path() / "painter-snapshot-test.png";
    // At scale 2 the 30x20 view is written as a 60x40 PNG. Reading it back checks the size and an
    // exact colour at its middle.
    ASSERT_TRUE(kit::Painter(2).snapshot(*view, file));
    cairo_surface_t* read = cairo_image_surface_create_from_png(file.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 60);
    EXPECT_EQ(cairo_image_surface_get_height(read), 40);
    // Exact equality, not near(): the one-colour box survives PNG encoding without rounding.
    EXPECT_EQ(pixelAt(read, 30, 20), kRed);
    cairo_surface_destroy(read);
    std::filesystem::remove(file);

    // A path in a folder that does not exist makes snapshot answer false.
    EXPECT_FALSE(kit::Painter(1).snapshot(*view, "/no/such/folder/x.png"));
}

}  // namespace

namespace {

// Opaque, strong red and weak green and blue. This admits the house red and the badge red, but not
// grey or black.
bool isRed(Pixel p) { return p.a > 200 && p.r > 200 && p.g < 110 && p.b < 120; }

TEST(Painter, TheKeyboardShowsLabelledKeysForTheFieldBeingEdited) {
    auto window = kit::Window::create();
    auto field = kit::TextField::create({20, 100, 200, 30});
    window->addSubview(field);
    window->makeKeyAndVisible();
    // The keyboard frame is read from the shared keyboard and used for both keyboard types.
    const Rect keyboard = kit::Keyboard::shared().frame();
    // The ink of the labels, row by row of keys: a number pad has three keys a row, letters ten.
    auto inkInFirstRow = [&](kit::KeyboardType type) {
        // Each call sets the type and then shows the keyboard by making the field first responder.
        // The keyboard is resigned after rendering, so the next call starts with it hidden.
        field->setKeyboardType(type);
        field->becomeFirstResponder();
        auto surface = kit::Painter(2).render(*window);
        field->resignFirstResponder();
        // Dark label pixels in the top 40 points of the keyboard, at scale 2.
        return countIn(surface.get(), {0, keyboard.y, keyboard.width, 40}, 2, isDark);
    };
    const int digits = inkInFirstRow(kit::KeyboardType::NumberPad);
    const int letters = inkInFirstRow(kit::KeyboardType::Default);
    // A number pad's first row holds three labels and the letter keyboard's holds ten, so letters
    // must leave more ink.
    EXPECT_GT(digits, 50) << "1 2 3";
    EXPECT_GT(letters, digits) << "q to p";
    kit::Application::shared().reset();
}

TEST(Painter, BothGroupsOfAnActionSheetHaveRoundedCorners) {
    auto window = kit::Window::create();
    window->makeKeyAndVisible();
    auto sheet = kit::ActionSheet::create("", {"从手机相册选择", "拍照", "取消"});
    ASSERT_TRUE(sheet->show());
    auto surface = kit::Painter(2).render(*window);
    auto isWhite = [](Pixel p) { return near(p, kWhite); };
    // Buttons 0 and 1 form the upper group and button 2 is the cancel button. Each rectangle is
    // converted to window coordinates so it can be read from the window's render.
    const auto& buttons = sheet->buttons();
    // The outer corners of the group above and of the cancel button show the dimmed window.
    for (const Rect& group : {buttons[0]
                                  ->convertRect(buttons[0]->bounds(), nullptr)
                                  .united(buttons[1]->convertRect(buttons[1]->bounds(), nullptr)),
                              buttons[2]->convertRect(buttons[2]->bounds(), nullptr)}) {
        // Inside each group the sample is 20x10 points, which is 40x20 = 800 pixels at scale 2.
        // More than 700 white ones means the panel is really there.
        EXPECT_GT(countIn(surface.get(), {group.x + 20, group.y + 20, 20, 10}, 2, isWhite), 700) << group.y;
        // A 2x2-point square at each outer corner of a rounded panel must hold no white pixel: the
        // dimmed window shows there instead.
        for (kit::Point corner :
             {kit::Point{group.x, group.y}, kit::Point{group.maxX() - 2, group.y},
              kit::Point{group.x, group.maxY() - 2}, kit::Point{group.maxX() - 2, group.maxY() - 2}})
            EXPECT_EQ(countIn(surface.get(), {corner.x, corner.y, 2, 2}, 2, isWhite), 0)
                << corner.x << ", " << corner.y;
    }
    kit::Application::shared().reset();
}

// A screen as busy as one can be: one-point stripes, light and dark, the dark ones first or second.
std::shared_ptr<View> stripes(Rect frame, bool darkFirst) {
    // Stripes start at row 0 or row 1, so the two variants are opposites: every row dark in one is
    // light in the other.
    auto screen = box(frame, Color::white());
    for (int y = darkFirst ? 0 : 1; y < frame.height; y += 2)
        screen->addSubview(box({0, static_cast<double>(y), frame.width, 1}, Color::rgb(20, 20, 20)));
    return screen;
}

// The pixels of `a` and `b` that differ within `panel` (points), leaving out its edge pixels
// and its rounded corners, where what lies outside the panel rightly shows.
int differingInside(cairo_surface_t* a, cairo_surface_t* b, Rect panel, double scale, double cornerRadius) {
    // Pixel bounds are rounded inward (ceil on the near edges, floor on the far ones) and then
    // inset by one more pixel. For example, x = 10.3 at scale 1.5 gives ceil(15.45) + 1 = 17. This
    // keeps blended edge pixels out of the count.
    const int left = static_cast<int>(std::ceil(panel.x * scale)) + 1;
    const int top = static_cast<int>(std::ceil(panel.y * scale)) + 1;
    const int right = static_cast<int>(std::floor(panel.maxX() * scale)) - 1;
    const int bottom = static_cast<int>(std::floor(panel.maxY() * scale)) - 1;
    // The corner exclusion is a square of the radius in pixels at each inside corner. Pixels there
    // may show what lies behind a rounded panel.
    const int corner = static_cast<int>(std::ceil(cornerRadius * scale));
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Only pixels both in a left or right band and in a top or bottom band count as
            // corners, so edges between the corners are still checked.
            const bool inCorner =
                (x < left + corner || x >= right - corner) && (y < top + corner || y >= bottom - corner);
            count += !inCorner && !(pixelAt(a, x, y) == pixelAt(b, x, y));
        }
    return count;
}

// Renders each sheet over two opposite stripe patterns. Any panel pixel that differs between them
// shows what lies beneath the panel. Scale 1.5 puts panel edges on fractional pixels.
TEST(Painter, WhatLiesUnderAnActionSheetNeverShowsThroughItsPanels) {
    struct Case {
        const char* title;
        std::vector<std::string> buttons;
        double scale;
    };
    const std::vector<std::string> share{"微信朋友圈", "QQ空间", "微信好友", "QQ", "关闭"};
    const Case cases[] = {
        {"分享到", share, 1},
        {"分享到", share, 1.5},
        {"", {"从手机相册选择", "拍照", "取消"}, 1.5},
    };
    for (const auto& c : cases) {
        auto window = kit::Window::create();
        window->makeKeyAndVisible();
        auto sheet = kit::ActionSheet::create(c.title, c.buttons);
        const kit::Painter painter(c.scale);
        // Indexed by darkFirst, so shown[0] has light stripes first and shown[1] dark stripes
        // first.
        std::shared_ptr<cairo_surface_t> shown[2];
        for (bool darkFirst : {false, true}) {
            auto screen = stripes(window->bounds(), darkFirst);
            window->addSubview(screen);
            ASSERT_TRUE(sheet->show());
            // The sheet is shown again for the second pattern. Both renders show it in the same
            // state over opposite backgrounds.
            shown[darkFirst] = painter.render(*window);
            // Pressing cancel dismisses the sheet, so it can be shown again for the next pattern.
            sheet->pressButton(sheet->cancelButtonIndex());
            screen->removeFromSuperview();
        }
        const auto& cancel = sheet->buttons().back();
        const std::string what = std::string(c.title) + " at scale " + std::to_string(c.scale);
        // Both the upper group and the cancel button must be identical in both renders. The cancel
        // button's corner radius is used for both panels.
        for (const Rect& panel : {sheet->group()->convertRect(sheet->group()->bounds(), nullptr),
                                  cancel->convertRect(cancel->bounds(), nullptr)})
            EXPECT_EQ(differingInside(shown[0].get(), shown[1].get(), panel, c.scale, cancel->cornerRadius()), 0)
                << what << ", panel at y " << panel.y;
        // The dimmed cover above the sheet still lets the screen show.
        const Rect above{0, 0, window->bounds().width, sheet->card()->frame().y};
        // Here the two renders must differ: the cover over the window dims the stripes without
        // hiding them.
        EXPECT_GT(differingInside(shown[0].get(), shown[1].get(), above, c.scale, 0), 0) << what;
        kit::Application::shared().reset();
    }
}

TEST(Painter, PlatformControlsShowTheirState) {
    auto root = box({0, 0, 375, 200}, Color::white());
    // Tab items: the selected one shows its selected picture (red), the other its grey one, with a badge.
    auto selected = std::make_shared<kit::TabBarButton>(0, Rect{0, 0, 75, 49});
    selected->image = "tabbar_robItem_nor";
    selected->selectedImage = "tabbar_robItem_pass";
    selected->setSelected(true);
    auto plain = std::make_shared<kit::TabBarButton>(1, Rect{75, 0, 75, 49});
    plain->image = "tabbar_shoppingCart_nor";
    plain->selectedImage = "tabbar_shoppingCart_pass";
    plain->setBadgeValue("3");
    root->addSubview(selected);
    root->addSubview(plain);
    // Page dots: the current third page in red.
    auto dots = kit::PageControl::create({0, 60, 375, 20});
    dots->setNumberOfPages(3);
    dots->setCurrentPage(2);
    dots->setIndicatorColors(Color::black(0.3), Color::rgb(252, 38, 68));
    root->addSubview(dots);
    // A picker column: the selected row sits between the rules in the middle.
    auto picker = kit::Picker::create({0, 90, 375, 108});
    picker->setColumns({{"北京", "上海", "广州"}});
    picker->selectRow(1, 0);
    root->addSubview(picker);

    auto surface = kit::Painter(2).render(*root);
    EXPECT_GT(countIn(surface.get(), {0, 0, 75, 49}, 2, isRed), 100) << "selected tab item";
    // Counts badge-coloured pixels in the top 20 points of the cart item, where the badge is
    // drawn.
    EXPECT_GT(countIn(surface.get(), {75, 0, 75, 20}, 2,
                      [](Pixel p) {
                          return near(p, {255, 59, 48, 255});
                      }),
              20)
        << "badge at the top of the cart item";
    // The rest of the unselected item must stay almost free of red, so its plain picture is drawn
    // rather than the selected one.
    EXPECT_LT(countIn(surface.get(), {75, 20, 75, 29}, 2, isRed), 5) << "the cart item itself is grey";
    // Dots are 7 points wide, 9 apart, centred: the third one's middle lies at 187.5 + 16.
    EXPECT_TRUE(isRed(pixelAt(surface.get(), static_cast<int>(2 * (187.5 + 16)), 2 * 70)));
    // The middle dot uses the black 0.3 indicator colour, which blends to grey over white and
    // fails isRed.
    EXPECT_FALSE(isRed(pixelAt(surface.get(), static_cast<int>(2 * 187.5), 2 * 70)));
    // The 108-point picker from y 90 has its middle third at 126..162. Dark text there, in the
    // centre band of x 150..225, is the selected row.
    EXPECT_GT(countIn(surface.get(), {150, 126, 75, 36}, 2, isDark), 50) << "selected row between the rules";
}

// A disabled button shows the parts it has no disabled look for dimmed; parts given a disabled
// look are drawn as set. Its background picture is the house's red button, its title white.
TEST(Painter, ADisabledButtonIsDimmedUnlessItHasADisabledLookOfItsOwn) {
    using State = kit::Button::State;
    struct Case {
        const char* what;
        std::function<void(kit::Button&)> setUp;
        bool backgroundDimmed, titleDimmed;
    };
    const Case cases[] = {
        {"the normal look only", [](kit::Button&) {}, true, true},
        {"a disabled title of its own, as a countdown sets, in the normal colour",
         [](kit::Button& button) { button.setTitle("59秒重新获取", State::Disabled); }, true, true},
        {"a disabled background picture of its own",
         [](kit::Button& button) { button.setBackgroundImage("buttonbgImage", State::Disabled); }, false, true},
        {"a disabled title colour of its own",
         [](kit::Button& button) { button.setTitleColor(Color::white(), State::Disabled); }, true, false},
    };
    // Exact-ish white for title ink, and a strict red that a dimmed (lightened) background fails.
    auto isWhite = [](Pixel p) { return near(p, kWhite); };
    auto isButtonRed = [](Pixel p) { return p.r > 240 && p.g < 60 && p.b < 80; };
    for (const Case& c : cases) {
        auto root = box({0, 0, 190, 45}, Color::white());
        auto button = kit::Button::create({0, 0, 190, 45}, "获取验证码");
        button->setTitleFont(kit::Font::bold(15));
        button->setBackgroundImage("buttonbgImage");
        c.setUp(*button);
        root->addSubview(button);
        auto enabled = kit::Painter(2).render(*root);
        button->setEnabled(false);
        auto disabled = kit::Painter(2).render(*root);

        // Away from the title only the background picture shows: the house red, or lighter.
        const Rect background{10, 10, 20, 25};
        const int red = countIn(enabled.get(), background, 2, isButtonRed);
        // The whole 20x25-point sample is red at scale 2: 40 * 50 = 2000 pixels, written as 20 *
        // 25 * 4.
        EXPECT_EQ(red, 20 * 25 * 4) << c.what;
        // A dimmed background leaves no pixel of the strict red. A background given its own
        // disabled picture keeps exactly the enabled count.
        EXPECT_EQ(countIn(disabled.get(), background, 2, isButtonRed), c.backgroundDimmed ? 0 : red) << c.what;
        // The title's white ink over the red.
        const Rect title{40, 5, 110, 35};
        const int enabledInk = countIn(enabled.get(), title, 2, isWhite);
        EXPECT_GT(enabledInk, 100) << c.what;
        const int disabledInk = countIn(disabled.get(), title, 2, isWhite);
        // A dimmed title loses all its pure white ink. A white disabled title colour keeps more
        // than 100 white pixels.
        if (c.titleDimmed)
            EXPECT_EQ(disabledInk, 0) << c.what;
        else
            EXPECT_GT(disabledInk, 100) << c.what;
    }

    // An image (a white chevron) dims the same way, and is drawn as set when it has a disabled one.
    auto root = box({0, 0, 60, 40}, Color::white());
    auto button = kit::Button::create({0, 0, 60, 40});
    button->setBackgroundColor(Color::rgb(252, 38, 68));
    button->setImage("icon_back");
    root->addSubview(button);
    auto enabled = kit::Painter(2).render(*root);
    EXPECT_GT(countPixels(enabled.get(), isWhite), 50);
    button->setEnabled(false);
    // Without a disabled image the chevron's white is dimmed away. The red background colour
    // itself stays.
    EXPECT_EQ(countPixels(kit::Painter(2).render(*root).get(), isWhite), 0);
    // The disabled image is the same chevron, so the disabled render must match the enabled one
    // byte for byte.
    button->setImage("icon_back", State::Disabled);
    auto asSet = kit::Painter(2).render(*root);
    // Both renders come from the same 60x40 root at scale 2, so one byte count covers both
    // surfaces.
    const size_t bytes =
        static_cast<size_t>(cairo_image_surface_get_stride(asSet.get()) * cairo_image_surface_get_height(asSet.get()));
    EXPECT_EQ(
        std::memcmp(cairo_image_surface_get_data(enabled.get()), cairo_image_surface_get_data(asSet.get()), bytes), 0)
        << "a disabled image of its own over the button's own colour, which never dims";
}

}  // namespace
