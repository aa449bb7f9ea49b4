// The client in a desktop window while a person only looks: frames presented, the share of the
// window they repaint and the client process's CPU time over a few seconds of real time. Run it
// under a virtual display (xvfb-run -a bench/bench_idle): without one SDL's offscreen driver is
// used, which cannot wait for events and polls every millisecond, a cost of its own.
//  - stillTab/tab:3: the shop launched, the cart on screen, where nothing moves (other tabs keep
//    their carousel and countdown timers). The aim is 0 frames.
//  - stillTab/tab:0: the home screen a person looks at, whose banner carousel turns every few
//    seconds: the frames are the carousel's turns.
//  - threeCountdowns: the home screen's announcement cell with three draws counting down. The
//    aim is at most 2% of a core, repainting only the countdowns.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "catalogue/MainPublishCell.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "kit/shell/DesktopShell.h"
#include "kit/ui/Screen.h"
#include "support/ProcessCpu.h"
#include "support/ShopOnScreen.h"

namespace {

constexpr double kWatchSeconds = 5;

// Shows `window` in a desktop window and watches it for kWatchSeconds after a first second in
// which it may settle; reports frames, repainted share and CPU as counters.
void watch(benchmark::State& state, const std::shared_ptr<kit::Window>& window) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    kit::DesktopShell shell(window);
    std::string error;
    if (!shell.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel(shell.videoDriver());
    auto runFor = [&](double seconds) {
        auto stop = kit::RunLoop::main().after(seconds, [&shell] { shell.quit(); });
        shell.run();
    };
    runFor(1);
    for (auto _ : state) {
        auto before = shell.statistics();
        double cpuBefore = processCpuSeconds();
        auto start = std::chrono::steady_clock::now();
        runFor(kWatchSeconds);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu = processCpuSeconds() - cpuBefore;
        auto after = shell.statistics();
        double frames = static_cast<double>(after.frames - before.frames);
        state.counters["frames_per_s"] = frames / wall;
        state.counters["cpu_of_core"] = cpu / wall;
        state.counters["repainted_share"] = frames > 0 ? (after.paintedShare - before.paintedShare) / frames : 0;
    }
}

void stillTab(benchmark::State& state) {
    static ShopOnScreen shop;
    if (!shop.ready()) {
        state.SkipWithError(shop.error().c_str());
        return;
    }
    shop.showTab(static_cast<int>(state.range(0)));
    watch(state, shop.window());
}
BENCHMARK(stillTab)->ArgName("tab")->Arg(3)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

void threeCountdowns(benchmark::State& state) {
    auto window = kit::Window::create();
    window->setBackgroundColor(kit::Color::white());
    window->makeKeyAndVisible();
    auto cell = MainPublishCell::create({0, 100, kit::Screen::main().width(), 161});
    window->addSubview(cell);
    auto draw = [](int index) {
        return kit::Json{{"p_id", std::to_string(index)},
                         {"pn_id", std::to_string(1000 + index)},
                         {"title", "家用电器 第" + std::to_string(index) + "期"},
                         {"img", ""},
                         {"announce_countdown", std::to_string(static_cast<long long>(kit::Clock::now() + 3600))},
                         {"announce_name", ""}};
    };
    cell->setPublishInfo(kit::Json::array({draw(1), draw(2), draw(3)}), false);
    watch(state, window);
}
BENCHMARK(threeCountdowns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
