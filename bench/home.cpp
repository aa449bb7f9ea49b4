// The home tab's costs: one reload of an answer with 200 hot products (read, filtered in reduced
// mode, grid laid out), and three visible announcement countdowns ticking through 10 s of clock.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/MainPublishCell.h"
#include "catalogue/MainViewController.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Window.h"
#include "support/FakeShop.h"

namespace {

// The clock value both FakeShop environments are given when they start.
constexpr double start = 1'700'000'000;

kit::Json product(int index) {
    // Every fifth title names a product that reduced mode drops.
    const std::string title =
        index % 5 == 0 ? "iPhone 第" + std::to_string(index) + "期" : "家用电器 第" + std::to_string(index) + "期";
    return {{"p_id", std::to_string(index)},
            {"pn_id", std::to_string(1000 + index)},
            {"pro_no", "3"},
            {"title", title},
            {"img", "http://img.test/" + std::to_string(index)},
            {"num", "1000"},
            {"re_num", "400"},
            {"buy_num", "600"},
            {"detail", "http://shop.test/d"}};
}

// Returns a product record with an absolute announce time, in whole seconds: if the clock reads
// 1,700,000,000, a secondsAhead of -10 gives "1699999990", a time already past.
kit::Json draw(int index, double secondsAhead) {
    kit::Json record = product(index);
    record["announce_countdown"] = std::to_string(static_cast<long long>(kit::Clock::now() + secondsAhead));
    record["announce_name"] = "";
    return record;
}

void reloadHomeWith200HotProducts(benchmark::State& state) {
    FakeShop environment("bench-home", true, start);
    kit::Json hot = kit::Json::array();
    for (int i = 0; i < 200; ++i) hot.push_back(product(i));
    // The three news draws are announced 10 s in the past, so only the hot products are being
    // measured.
    const kit::Json answer = {{"succeed", "1"},
                              {"banner", kit::Json::array()},
                              {"news", kit::Json::array({draw(1, -10), draw(2, -10), draw(3, -10)})},
                              {"bizhong", kit::Json::array()},
                              {"recommend", hot}};
    environment.transport->routeJson("PRODUCT_INDEX.php", answer);
    // The screen loads and the run loop drains once before timing, so the first request and its
    // handling are not counted.
    auto screen = MainViewController::create();
    screen->view();
    kit::RunLoop::main().drain();
    for (auto _ : state) {
        // Each iteration refreshes, drains the run loop until the routed answer is handled, and
        // then reads the grid's layout.
        screen->headerRereshing();
        kit::RunLoop::main().drain();
        benchmark::DoNotOptimize(screen->myCollectionView()->layoutAttributes().size());
    }
    // Of indices 0 to 199, the 40 with index % 5 == 0 carry the dropped title, which leaves 160.
    if (screen->sections().commodityArr().size() != 160) state.SkipWithError("the reduced-mode filter did not run");
}
BENCHMARK(reloadHomeWith200HotProducts)->Unit(benchmark::kMicrosecond);

void threeCountdownsThroughTenSeconds(benchmark::State& state) {
    FakeShop environment("bench-home", true, start);
    auto window = kit::Window::create();
    window->makeKeyAndVisible();
    auto cell = MainPublishCell::create({0, 0, 375, 161});
    window->addSubview(cell);
    // At 1e8 seconds ahead, the 10 s steps of any realistic run never bring a countdown to zero.
    const double farAhead = 1e8;
    cell->setPublishInfo(kit::Json::array({draw(1, farAhead), draw(2, farAhead), draw(3, farAhead)}), false);
    // Each iteration moves the clock by 10 s, so the visible countdowns tick through it.
    for (auto _ : state) kit::Clock::advance(10);
    // Checks the third label after the run, since the draws were given in the order 1, 2, 3.
    if (!cell->winnerLabel(2)->isCounting()) state.SkipWithError("the countdowns stopped");
}
BENCHMARK(threeCountdownsThroughTenSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace
