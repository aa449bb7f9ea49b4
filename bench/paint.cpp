// Paint time of whole screens at scale 2. The synthetic screen is 40 labels and 10 pictures, as a
// busy list shows them; the home and latest-announced screens are the real ones, built by the
// client from the sandbox shop's answers (translucent texts, countdowns, pictures and all).
// Each real screen is painted in turn with the synthetic one, and the ratio of the two and the
// share of a 60 Hz frame (16.7 ms) are printed; the aim is at most 1.5x and under a quarter.
// The real screens are also painted whole into the desktop window's own surface (SDL's offscreen
// driver), as the window paints and shows a frame, in turn with a paint into an image surface:
// both times and their ratio are printed (what the window's path adds to a paint).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "kit/render/Painter.h"
#include "kit/shell/DesktopShell.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextScrollView.h"
#include "kit/ui/View.h"
#include "support/ShopOnScreen.h"

namespace {

constexpr double kScale = 2;
constexpr double kFrameMs = 1000.0 / 60;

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

// One surface of a screen's size at scale 2, as the desktop window paints into.
class Canvas {
public:
    Canvas()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(375 * kScale),
                                              static_cast<int>(667 * kScale))),
          cr_(cairo_create(surface_)) {
        cairo_scale(cr_, kScale, kScale);
    }
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    // Milliseconds one paint of `paint` takes.
    template <class Paint>
    double time(const Paint& paint) {
        auto start = std::chrono::steady_clock::now();
        paint(cr_);
        cairo_surface_flush(surface_);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

ShopOnScreen& shop() {
    static ShopOnScreen instance;
    return instance;
}

void paintSyntheticScreen(benchmark::State& state) {
    auto screen = busyScreen();
    kit::Painter painter(kScale);
    Canvas canvas;
    double total = 0;
    for (auto _ : state) {
        double ms = canvas.time([&](cairo_t* cr) { painter.paint(cr, *screen); });
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    state.counters["of_frame"] = total / static_cast<double>(state.iterations()) / kFrameMs;
}
BENCHMARK(paintSyntheticScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

// The numbers of the lucky-number popup from an answer of `state.range(0)` digits without a space:
// placed and painted as the popup's numbers area shows them, in a fresh area each time. The time
// stays flat as the text grows, but for reading it once: only the blocks in sight are laid out.
void showUnbrokenNumbers(benchmark::State& state) {
    std::string numbers(static_cast<size_t>(state.range(0)), '0');
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<char>('0' + i % 10);
    kit::Painter painter(kScale);
    Canvas canvas;
    for (auto _ : state) {
        auto area = kit::TextScrollView::create({0, 0, 280, 180});
        area->setTextAlignment(kit::TextAlignment::Center);
        area->setFont(kit::Font::named("Arial", 13));
        double ms = canvas.time([&](cairo_t* cr) {
            area->setText(numbers);
            painter.paint(cr, *area);
        });
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(showUnbrokenNumbers)
    ->ArgName("digits")
    ->Arg(100'000)
    ->Arg(200'000)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The real client showing tab `state.range(0)`; null, with the benchmark skipped, when it did not start.
std::shared_ptr<kit::Window> showLiveTab(benchmark::State& state) {
    auto& live = shop();
    if (!live.ready()) {
        state.SkipWithError(live.error().c_str());
        return nullptr;
    }
    live.showTab(static_cast<int>(state.range(0)));
    return live.window();
}

// Paints tab `state.range(0)` of the real client, alternating with the synthetic screen.
void paintRealScreen(benchmark::State& state) {
    auto window = showLiveTab(state);
    if (!window) return;
    auto synthetic = busyScreen();
    kit::Painter painter(kScale);
    Canvas canvas;
    double real = 0, reference = 0;
    for (auto _ : state) {
        double ms = canvas.time([&](cairo_t* cr) { painter.paint(cr, *window); });
        state.SetIterationTime(ms / 1000);
        real += ms;
        state.PauseTiming();
        reference += canvas.time([&](cairo_t* cr) { painter.paint(cr, *synthetic); });
        state.ResumeTiming();
    }
    state.counters["vs_synthetic"] = real / reference;
    state.counters["of_frame"] = real / static_cast<double>(state.iterations()) / kFrameMs;
}
// Tab 0 is the home screen, tab 2 the latest announced draws.
BENCHMARK(paintRealScreen)->ArgName("tab")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

// Paints tab `state.range(0)` whole into the desktop window and shows it, alternating with a paint
// into an image surface.
void paintIntoWindow(benchmark::State& state) {
    auto window = showLiveTab(state);
    if (!window) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kit::DesktopShell shell(window, kScale);
    std::string error;
    if (!shell.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    kit::Painter painter(kScale);
    Canvas canvas;
    shell.presentFrame();  // the first frame makes the window's surface
    double inWindow = 0, offscreen = 0;
    for (auto _ : state) {
        window->invalidateAll();
        auto start = std::chrono::steady_clock::now();
        shell.presentFrame();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        inWindow += ms;
        state.PauseTiming();
        offscreen += canvas.time([&](cairo_t* cr) { painter.paint(cr, *window); });
        state.ResumeTiming();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = inWindow / n;
    state.counters["offscreen_ms"] = offscreen / n;
    state.counters["window_vs_offscreen"] = inWindow / offscreen;
}
BENCHMARK(paintIntoWindow)->ArgName("tab")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
