#include "kit/render/Painter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

using kit::Color;
using kit::Rect;
using kit::View;

namespace {

std::shared_ptr<View> box(Rect frame, Color color) {
    auto view = View::create(frame);
    view->setBackgroundColor(color);
    return view;
}

// What a busy screen layers, with edges between pixels: a header over the screen's background,
// a list of opaque cells with texts over the list's own background, a rounded card and a
// translucent badge over the list.
struct LayeredWindow {
    std::shared_ptr<kit::Window> window = kit::Window::create();
    std::shared_ptr<kit::ScrollView> list = kit::ScrollView::create({0, 64.25, 375, 553.5});
    std::shared_ptr<kit::Label> title = kit::Label::create({60, 20.3, 255, 30}, "热门商品");
    std::shared_ptr<View> badge = box({300.3, 100.7, 40, 18}, Color::rgb(252, 38, 68, 0.6));

    LayeredWindow() {
        auto screen = box(window->bounds(), Color::rgb(245, 245, 245));
        window->addSubview(screen);
        auto header = box({0, 0, 375, 64.25}, Color::rgb(252, 38, 68));
        title->setTextColor(Color::white());
        header->addSubview(title);
        screen->addSubview(header);
        list->setBackgroundColor(Color::rgb(235, 235, 235));
        list->setContentSize({375, 3000});
        for (int row = 0; row < 40; ++row) {
            auto cell = box({0, row * 70.5, 375, 69.75}, Color::white());
            auto content = box({0, 0, 375, 69.75}, Color::white());
            content->addSubview(kit::Label::create({70, 8, 290, 20}, "第" + std::to_string(row) + "云 商品 人次"));
            content->addSubview(box({8.5, 8.5, 52, 52}, Color::rgb(200, 210, 220)));
            cell->addSubview(content);
            list->addSubview(cell);
        }
        screen->addSubview(list);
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
    painter.repaint(cr, window, painter.pixelsOf(changed, size));
    cairo_destroy(cr);
}

// The pixels of `a` that differ from `b`, surfaces of one size.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * stride);
        const auto* rowB = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * stride);
        for (int x = 0; x < width; ++x) differing += rowA[x] != rowB[x];
    }
    return differing;
}

// The window's pixels at `painter`'s scale, painted whole as a shell paints its first frame.
std::shared_ptr<cairo_surface_t> firstFrame(const kit::Painter& painter, const kit::Window& window) {
    const kit::Size points = window.frame().size();
    const int width = static_cast<int>(std::ceil(points.width * painter.scale()));
    const int height = static_cast<int>(std::ceil(points.height * painter.scale()));
    std::shared_ptr<cairo_surface_t> pixels{cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                                            cairo_surface_destroy};
    repaint(painter, window, pixels.get(), {window.bounds()});
    return pixels;
}

TEST(Repaint, PaintingOnlyTheDamageGivesThePixelsOfAWholePaint) {
    for (double scale : {2.0, 1.5}) {
        LayeredWindow shown;
        const kit::Painter painter(scale);
        auto pixels = firstFrame(painter, *shown.window);
        shown.window->takeInvalidRects();

        shown.list->setContentOffset({0, 133.3});
        shown.title->setText("最新揭晓");
        shown.badge->setFrame({280.6, 130.2, 40, 18});
        const std::vector<Rect> changed = shown.window->takeInvalidRects();
        ASSERT_GT(changed.size(), 1u);
        repaint(painter, *shown.window, pixels.get(), changed);

        const auto whole = firstFrame(painter, *shown.window);
        EXPECT_EQ(differingPixels(pixels.get(), whole.get()), 0) << "at " << scale << " pixels per point";
    }
}

}  // namespace
