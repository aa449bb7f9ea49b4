// A scroll step as a person makes one with the mouse wheel: the home screen's list moved by one
// notch (40 points), 30 notches a second, down a screen and back up, in the client's desktop
// window at scale 2 (each step painted and shown) and headless (each step laid out only). Printed:
// the process's CPU time per step each way and their ratio, what the window adds to a step; the
// aim is at most 4. Run it under a virtual display (xvfb-run -a bench/bench_scroll): without one
// SDL's offscreen driver is used, which shows nothing. Also printed: the frames the window showed
// for the 120 steps and the share of the window each repainted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/shell/DesktopShell.h"
#include "kit/ui/ScrollView.h"
#include "support/ProcessCpu.h"
#include "support/ShopOnScreen.h"

namespace {

constexpr double kNotch = 40;  // points, as the desktop window's wheel moves a list
constexpr double kStepsPerSecond = 30;
constexpr int kStepsEachWay = 15;  // 600 points: about a screen
constexpr int kRounds = 4;

ShopOnScreen& shop() {
    static ShopOnScreen instance;
    return instance;
}

// Runs kRounds rounds of kStepsEachWay notches down then as many up on the list in the screen's
// middle, one every 1/kStepsPerSecond s, with `run(seconds)` driving the main loop; answers the
// CPU seconds per step, or 0 when there is no list to scroll.
template <class Run>
double cpuPerStep(const kit::Window& window, const Run& run) {
    auto list = const_cast<kit::Window&>(window).scrollViewAt(window.bounds().center(), true);
    if (!list) return 0;
    list->setContentOffset(list->minContentOffset());
    int steps = 0;
    auto timer = kit::RunLoop::main().every(1 / kStepsPerSecond, [&] {
        const bool down = steps / kStepsEachWay % 2 == 0;
        const kit::Point offset = list->contentOffset();
        const double top = list->minContentOffset().y, bottom = std::max(top, list->maxContentOffset().y);
        list->setContentOffset({offset.x, std::clamp(offset.y + (down ? kNotch : -kNotch), top, bottom)});
        ++steps;
    });
    const double before = processCpuSeconds();
    run(2 * kRounds * kStepsEachWay / kStepsPerSecond);
    const double cpu = processCpuSeconds() - before;
    return steps > 0 ? cpu / steps : 0;
}

void scrollStep(benchmark::State& state) {
    auto& live = shop();
    if (!live.ready()) {
        state.SkipWithError(live.error().c_str());
        return;
    }
    live.showTab(0);
    auto window = live.window();
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    kit::DesktopShell shell(window, 2);
    std::string error;
    if (!shell.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel(shell.videoDriver());
    auto inWindow = [&shell](double seconds) {
        auto stop = kit::RunLoop::main().after(seconds, [&shell] { shell.quit(); });
        shell.run();
    };
    auto headless = [](double seconds) { kit::RunLoop::main().runFor(seconds); };
    inWindow(1);  // the first frame, and the pictures in sight decoded
    double windowed = 0, seen = 0, bare = 0;
    kit::DesktopShell::Statistics before, after;
    for (auto _ : state) {
        before = shell.statistics();
        windowed = cpuPerStep(*window, inWindow);
        after = shell.statistics();
        seen = cpuPerStep(*window, inWindow);
        bare = cpuPerStep(*window, headless);
    }
    if (windowed <= 0 || bare <= 0) {
        state.SkipWithError("the home screen shows no list to scroll");
        return;
    }
    state.counters["window_ms"] = windowed * 1000;
    state.counters["headless_ms"] = bare * 1000;
    state.counters["ratio"] = windowed / bare;
    state.counters["seen_window_ms"] = seen * 1000;
    state.counters["seen_ratio"] = seen / bare;
    const double frames = static_cast<double>(after.frames - before.frames);
    state.counters["frames"] = frames;
    state.counters["repainted_share"] = frames > 0 ? (after.paintedShare - before.paintedShare) / frames : 0;
}
BENCHMARK(scrollStep)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
