// Paint time of one full screen at scale 2: 40 labels and 10 pictures, as a busy list screen
// shows them. The budget of a 60 Hz frame is 16.7 ms; the aim is under a quarter of it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <string>

#include "kit/render/Painter.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

std::shared_ptr<kit::View> busyScreen() {
    auto screen = kit::View::create({0, 0, 375, 667});
    screen->setBackgroundColor(kit::Color::rgb(245, 245, 245));
    auto header = kit::View::create({0, 0, 375, 64});
    header->setBackgroundColor(kit::Color::rgb(252, 38, 68));
    screen->addSubview(header);
    const char* pictures[] = {"commodityLoad", "gouwuche", "head", "zhongjiang", "tag_winner"};
    for (int row = 0; row < 10; ++row) {
        double top = 64 + row * 60;
        auto cell = kit::View::create({0, top, 375, 59});
        cell->setBackgroundColor(kit::Color::white());
        auto picture = kit::ImageView::create({5, 5, 50, 50}, pictures[row % 5]);
        picture->setContentMode(kit::ImageView::ContentMode::AspectFit);
        cell->addSubview(picture);
        for (int line = 0; line < 4; ++line) {
            auto label = kit::Label::create({65, 3.0 + line * 14, 300, 14}, "第" + std::to_string(row * 4 + line + 1) +
                                                                                "云 Apple-free 商品 人次 剩余 " +
                                                                                std::to_string(row * 37 % 1000));
            label->setFont(line == 0 ? kit::Font::bold(13) : kit::Font::system(12));
            label->setTextColor(line == 0 ? kit::Color::black() : kit::Color::rgb(170, 170, 170));
            cell->addSubview(label);
        }
        screen->addSubview(cell);
    }
    return screen;
}

void paintFullScreen(benchmark::State& state) {
    auto screen = busyScreen();
    kit::Painter painter(2);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    for (auto _ : state) {
        painter.paint(cr, *screen);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(paintFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
