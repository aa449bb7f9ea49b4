/*
 * Checks that repainting only what changed leaves the same pixels as painting the window whole, at
 * 2 and 1.5 pixels per point. LayeredWindow builds a screen whose edges fall between pixels.
 * firstFrame paints it whole onto a new RGB24 surface, and repaint paints given point rects again
 * on a surface already painted. Each test paints a first frame, drains the window's pending rects
 * or changes so that only its own edits count, edits views, repaints or updates the kept surface,
 * and compares it pixel by pixel with a fresh firstFrame of the same state.
 */
#include "kit/render/Painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"
#include "support/TestViews.h"

using kit::Color;
using kit::Rect;
using kit::View;

namespace {

using TestViews::box;

// What a busy screen layers, with edges between pixels: a header over the screen's background,
// a list of opaque cells with pictures and texts over the list's own background and a heading
// pinned to its top, and (when `overlaid`) a rounded card and a translucent badge over the list.
// A clear list shows the screen's background between its cells, or a picture drawn before it.
struct LayeredWindow {
    // Flags that pick the layers; the defaults give the card and badge over an opaque list with
    // nothing drawn under it.
    struct Layers {
        bool overlaid = true;
        bool clearList = false;
        bool pictureUnderList = false;
    };
    std::shared_ptr<kit::Window> window = kit::Window::create();
    std::shared_ptr<kit::ScrollView> list = kit::ScrollView::create({0, 64.25, 375, 553.5});
    std::shared_ptr<kit::Label> title = kit::Label::create({60, 20.3, 255, 30}, "热门商品");
    // At alpha 0.6 the badge blends with what lies under it, so its pixels depend on the list
    // below.
    std::shared_ptr<View> badge = box({300.3, 100.7, 40, 18}, Color::rgb(252, 38, 68, 0.6));
    // The row labels in row order, so the scroll test can change the text of the row at a given
    // point.
    std::vector<std::shared_ptr<kit::Label>> names;

    LayeredWindow() : LayeredWindow(Layers{}) {}
    explicit LayeredWindow(Layers layers) {
        // The screen is the window's first subview; the button test finds it through
        // subviews().front().
        auto screen = box(window->bounds(), Color::rgb(245, 245, 245));
        window->addSubview(screen);
        auto header = box({0, 0, 375, 64.25}, Color::rgb(252, 38, 68));
        title->setTextColor(Color::white());
        header->addSubview(title);
        screen->addSubview(header);
        // Added before the list, so the picture is drawn under it and shows only where the list is
        // clear.
        if (layers.pictureUnderList)
            screen->addSubview(kit::ImageView::create({120.5, 300, 130, 130}, "commodityLoad"));
        // A clear list gets no background color, so the screen's background or the picture shows
        // between its cells.
        if (!layers.clearList) list->setBackgroundColor(Color::rgb(235, 235, 235));
        list->setContentSize({375, 3000});
        // Rows start every 70.5 points but are 69.75 tall, leaving a 0.75-point gap of list
        // background between them; row 39 ends at 2819.25, inside the 3000-point content.
        for (int row = 0; row < 40; ++row) {
            auto cell = box({0, row * 70.5, 375, 69.75}, Color::white());
            auto content = box({0, 0, 375, 69.75}, Color::white());
            names.push_back(kit::Label::create({70, 8, 290, 20}, "第" + std::to_string(row) + "云 商品 人次"));
            content->addSubview(names.back());
            content->addSubview(box({8.5, 8.5, 52, 52}, Color::rgb(200, 210, 220)));
            content->addSubview(kit::ImageView::create({12.25, 12.25, 44.5, 44.5}, "commodityLoad"));
            cell->addSubview(content);
            list->addSubview(cell);
        }
        // Stays at the list's top, as a pinned section heading does.
        auto heading = kit::Label::create({0, 0, 375, 22.5}, "即将揭晓");
        heading->setBackgroundColor(Color::rgb(255, 240, 200));
        // Added after the cells, so the heading is drawn over them.
        list->addSubview(heading);
        // Each scroll moves the heading to the new offset: at offset 133.3 its frame starts at
        // content y 133.3, the list's visible top.
        list->onScroll = [heading](kit::ScrollView& scrolled) {
            heading->setFrame({0, scrolled.contentOffset().y, 375, 22.5});
        };
        screen->addSubview(list);
        if (!layers.overlaid) return;
        // The card and the badge are added after the list, so they are drawn over it.
        auto card = box({20.5, 400.25, 120, 80}, Color::rgb(255, 250, 240));
        card->setCornerRadius(6);
        screen->addSubview(card);
        screen->addSubview(badge);
    }
};

// Paints `changed` (window points) of `window` again on `pixels`, as a shell does.
void repaint(const kit::Painter& painter, const kit::Window& window, cairo_surface_t* pixels,
             const std::vector<Rect>& changed) {
    const kit::Size size{static_cast<double>(cairo_image_surface_get_width(pixels)),
                         static_cast<double>(cairo_image_surface_get_height(pixels))};
    cairo_t* cr = cairo_create(pixels);
    // The changed point rects go through pixelsOf with the surface's pixel size, and only what it
    // returns is repainted.
    painter.repaint(cr, window, painter.pixelsOf(changed, size));
    cairo_destroy(cr);
}

// The pixels of `a` that differ from `b`, surfaces of one size.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    // Flushing makes drawing still pending in cairo reach the data read directly below.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    // Rows are stepped by the stride, which may be wider than width × 4 bytes; both surfaces share
    // size and format, so a's stride serves b too.
    const int stride = cairo_image_surface_get_stride(a);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * stride);
        const auto* rowB = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * stride);
        // An RGB24 pixel is one 32-bit word, so a pixel differs when its word does.
        for (int x = 0; x < width; ++x) differing += rowA[x] != rowB[x];
    }
    return differing;
}

// The window's pixels at `painter`'s scale, painted whole as a shell paints its first frame.
std::shared_ptr<cairo_surface_t> firstFrame(const kit::Painter& painter, const kit::Window& window) {
    const kit::Size points = window.frame().size();
    // Partial pixels round up: 375 points at 1.5 give 562.5, so 563 pixels.
    const int width = static_cast<int>(std::ceil(points.width * painter.scale()));
    const int height = static_cast<int>(std::ceil(points.height * painter.scale()));
    // The surface is destroyed with cairo_surface_destroy when its last holder lets go.
    std::shared_ptr<cairo_surface_t> pixels{cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                                            cairo_surface_destroy};
    repaint(painter, window, pixels.get(), {window.bounds()});
    return pixels;
}

// Three changes at once: a scroll of the list, which moves its cells and its pinned heading, new
// title text, and a moved translucent badge.
TEST(Repaint, PaintingOnlyTheDamageGivesThePixelsOfAWholePaint) {
    for (double scale : {2.0, 1.5}) {
        LayeredWindow shown;
        const kit::Painter painter(scale);
        auto pixels = firstFrame(painter, *shown.window);
        // Drops the rects marked while building, so the next take holds only the three changes.
        shown.window->takeInvalidRects();

        shown.list->setContentOffset({0, 133.3});
        shown.title->setText("最新揭晓");
        shown.badge->setFrame({280.6, 130.2, 40, 18});
        const std::vector<Rect> changed = shown.window->takeInvalidRects();
        // More than one rect, so this repaint covers several rects rather than one.
        ASSERT_GT(changed.size(), 1u);
        repaint(painter, *shown.window, pixels.get(), changed);

        const auto whole = firstFrame(painter, *shown.window);
        EXPECT_EQ(differingPixels(pixels.get(), whole.get()), 0) << "at " << scale << " pixels per point";
    }
}

TEST(Repaint, AButtonTurnedOffOrOnIsRepaintedInItsNewLook) {
    for (double scale : {2.0, 1.5}) {
        // Without card and badge, nothing is drawn over the button.
        LayeredWindow shown({.overlaid = false});
        auto button = kit::Button::create({92.5, 234.25, 190, 45}, "设置");
        button->setBackgroundImage("buttonbgImage");
        shown.window->subviews().front()->addSubview(button);
        const kit::Painter painter(scale);
        auto pixels = firstFrame(painter, *shown.window);
        // A second whole paint, kept as the enabled look before the button is ever turned off.
        const auto enabled = firstFrame(painter, *shown.window);
        shown.window->takeInvalidRects();

        for (bool turnedOn : {false, true}) {
            // Off first, then on again; each setEnabled has to mark some rect, checked next.
            button->setEnabled(turnedOn);
            const std::vector<Rect> changed = shown.window->takeInvalidRects();
            ASSERT_FALSE(changed.empty()) << "at " << scale << " pixels per point";
            repaint(painter, *shown.window, pixels.get(), changed);
            const auto whole = firstFrame(painter, *shown.window);
            EXPECT_EQ(differingPixels(pixels.get(), whole.get()), 0) << "at " << scale << " pixels per point";
            // Turned off, the pixels must differ from the enabled look; turned back on, they must
            // match it again.
            EXPECT_EQ(differingPixels(pixels.get(), enabled.get()) == 0, turnedOn)
                << "the disabled look differs from the enabled one, at " << scale << " pixels per point";
        }
    }
}

// Scrolls through painter.update, which may move the list's pixels by copying them rather than
// repainting; its copied field tells whether it did.
TEST(Repaint, ScrollingByCopyingPixelsGivesThePixelsOfAWholePaint) {
    struct Case {
        std::string what;
        double scale;
        LayeredWindow::Layers layers;
        // The offsets set in each frame, in order.
        std::vector<std::vector<double>> frames;
        // Whether each frame's update is expected to copy pixels.
        bool copies;
    };
    using Layers = LayeredWindow::Layers;
    const Layers listOnly{.overlaid = false};
    // At 2 a step of 40 points is 80 pixels, and 120.5 to 80.5 is 80 pixels too; at 1.5, 40 points
    // is 60 pixels. No copy is expected with a picture under a clear list, with layers over the
    // list, for 133.3 points at 1.5 (199.95 pixels), or for offsets 133.3 and 173.3 at 2, which
    // are 80 pixels apart but sit at 266.6 and 346.6 pixels.
    const std::vector<Case> cases{
        {"notches down and back at 2", 2, listOnly, {{40}, {80}, {120.5}, {80.5}, {0}}, true},
        {"several steps in one frame at 2", 2, listOnly, {{40, 100}, {60, 20.5}, {300}}, true},
        {"notches at 1.5", 1.5, listOnly, {{40}, {120}, {80}, {0}}, true},
        {"a clear list over the screen's background at 2",
         2,
         {.overlaid = false, .clearList = true},
         {{40}, {80.5}, {0}},
         true},
        {"a clear list over a picture at 2",
         2,
         {.overlaid = false, .clearList = true, .pictureUnderList = true},
         {{40}, {80}},
         false},
        {"a card and a badge drawn above the list at 2", 2, {}, {{40}, {80}}, false},
        {"no whole pixels at 1.5", 1.5, listOnly, {{133.3}, {140}, {40.5}}, false},
        {"a pixel, but two thirds of a point, at 1.5", 1.5, listOnly, {{80 + 2.0 / 3}, {120 + 2.0 / 3}}, false},
        {"whole pixels from an offset off the grid at 2", 2, listOnly, {{133.3}, {173.3}}, false},
    };
    for (const Case& c : cases) {
        LayeredWindow shown(c.layers);
        const kit::Painter painter(c.scale);
        auto pixels = firstFrame(painter, *shown.window);
        shown.window->takeChanges();
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            // A change marked before the list moves, whose stale pixels the move takes along, and
            // one after it.
            auto rowAt = [&](double y) { return static_cast<size_t>((shown.list->contentOffset().y + y) / 70.5); };
            // Marked before the move, so a copy can carry this row's stale text along, and the
            // text still has to be painted at its new place.
            shown.names[rowAt(100)]->setText("已揭晓 " + std::to_string(frame));
            for (double offset : c.frames[frame]) shown.list->setContentOffset({0, offset});
            // Marked after the move, for the row now 300 points below the list's top.
            shown.names[rowAt(300)]->setText("进行中 " + std::to_string(frame));

            // Updates the kept surface with every change taken since the last frame, offsets and
            // texts together.
            const kit::Painter::Update update =
                painter.update(pixels.get(), *shown.window, shown.window->takeChanges());
            EXPECT_EQ(!update.copied.empty(), c.copies) << c.what << ", frame " << frame;
            const auto whole = firstFrame(painter, *shown.window);
            EXPECT_EQ(differingPixels(pixels.get(), whole.get()), 0) << c.what << ", frame " << frame;
        }
    }
}

}  // namespace
