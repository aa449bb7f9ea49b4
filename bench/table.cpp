// Cost of a list as a person meets it: the home screen's grid of real product cells (picture,
// title, shares, progress, cart button), filled from real product records (the sandbox shop's
// hot products, copied to as many as asked), 100 against 10,000 of them. It should follow the
// cells on screen, not the records in the list:
//  - reloadAndScrollOneScreen: the grid reloaded at its top (as after a refresh) and scrolled by
//    one screen, alternating the two lists; the ratio of the two (the aim is at most 2).
//  - reloadWithTheAnswer: what a refresh costs from the answer's text on: read into records,
//    sorted into the home's sections, the grid reloaded and scrolled by one screen; the ratio of
//    the two lists and the share of it the reading takes (the reading follows the answer's size).
//  - scrollByARow: one row of scrolling in either list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "catalogue/MainViewController.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/RunLoop.h"
#include "support/FakeShop.h"
#include "support/SandboxProcess.h"

namespace {

constexpr const char* kHomeRoute = "PRODUCT_INDEX.php";
// The grid's height on a 375 x 667 screen, and the step from one hot row to the next (259 points
// and the line spacing).
constexpr double kGridHeight = 553;
constexpr double kRowHeight = 261;

// The text of the home answer `home` with its hot list copied to `count` products, each with
// ids and a title of its own.
std::string homeAnswerWith(const kit::Json& home, int count) {
    const kit::Json& hot = home["recommend"];
    kit::Json answer = home;
    answer["recommend"] = kit::Json::array();
    for (int index = 0; index < count; ++index) {
        kit::Json record = hot.at(static_cast<size_t>(index) % hot.size());
        record["p_id"] = std::to_string(100000 + index);
        record["pn_id"] = std::to_string(200000 + index);
        record["title"] = kit::textOf(record, "title") + " " + std::to_string(index + 1);
        answer["recommend"].push_back(record);
    }
    return answer.dump();
}

// The sandbox shop's home answer, fetched once; null when it gave none with hot products.
const kit::Json& sandboxHome() {
    static const kit::Json home = [] {
        SandboxProcess sandbox;
        const kit::Json answer =
            sandbox
                .signedGet("PRODUCT_INDEX", {{"udid", "u"}, {"idfa", "i"}, {"device_type", "d"}, {"routermac", "m"}},
                           {"udid", "device_type", "idfa", "routermac"})
                .json();
        return answer.is_object() && !answer.value("recommend", kit::Json::array()).empty() ? answer : kit::Json();
    }();
    return home;
}

// The client's side of the shop, its fake server answering the home request with whichever
// answer `current` points at; pictures are not served.
struct Environment {
    FakeShop shop{"bench-table", false};
    const std::string* current = nullptr;

    Environment() {
        shop.transport->route(kHomeRoute, [this](const kit::HttpRequest&) {
            kit::HttpResponse response;
            response.status = 200;
            response.contentType = "application/json";
            response.body = *current;
            return response;
        });
    }
};

// The home screen showing an answer of `count` hot products.
struct Home {
    std::string answer;
    std::shared_ptr<MainViewController> screen;

    Home(Environment& environment, int count) : answer(homeAnswerWith(sandboxHome(), count)) {
        environment.current = &answer;
        screen = MainViewController::create();
        screen->view();
        kit::RunLoop::main().drain();
    }
    bool showsAll(int count) const { return static_cast<int>(screen->sections().commodityArr().size()) == count; }
    const std::shared_ptr<kit::CollectionView>& grid() const { return screen->myCollectionView(); }

    // Seconds for `work` from the grid's top, then a scroll by one screen.
    template <class Work>
    double timed(Environment& environment, const Work& work) {
        grid()->setContentOffset({0, 0});
        environment.current = &answer;
        environment.shop.transport->clearRequests();
        auto start = std::chrono::steady_clock::now();
        work();
        grid()->setContentOffset({0, kGridHeight});
        benchmark::DoNotOptimize(grid()->visibleCells().size());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double reloadAndScroll(Environment& environment) {
        return timed(environment, [&] { grid()->reloadData(); });
    }
    double refreshAndScroll(Environment& environment) {
        return timed(environment, [&] {
            screen->headerRereshing();
            kit::RunLoop::main().drain();
        });
    }
    double readAnswer() const {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kit::Json::parse(answer).size());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

bool ready(benchmark::State& state) {
    if (sandboxHome().is_object()) return true;
    state.SkipWithError("the sandbox shop gave no home answer");
    return false;
}

void reloadAndScrollOneScreen(benchmark::State& state) {
    if (!ready(state)) return;
    Environment environment;
    Home small(environment, 100), large(environment, 10'000);
    if (!small.showsAll(100) || !large.showsAll(10'000)) {
        state.SkipWithError("the home screen did not show every product");
        return;
    }
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += small.reloadAndScroll(environment);
        largeSeconds += large.reloadAndScroll(environment);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["products_100_us"] = smallSeconds / n * 1e6;
    state.counters["products_10000_us"] = largeSeconds / n * 1e6;
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(reloadAndScrollOneScreen);

void reloadWithTheAnswer(benchmark::State& state) {
    if (!ready(state)) return;
    Environment environment;
    Home small(environment, 100), large(environment, 10'000);
    double smallSeconds = 0, largeSeconds = 0, reading = 0;
    for (auto _ : state) {
        smallSeconds += small.refreshAndScroll(environment);
        largeSeconds += large.refreshAndScroll(environment);
        state.PauseTiming();
        reading += large.readAnswer();
        state.ResumeTiming();
    }
    if (!small.showsAll(100) || !large.showsAll(10'000)) state.SkipWithError("a refresh did not show every product");
    double n = static_cast<double>(state.iterations());
    state.counters["products_100_us"] = smallSeconds / n * 1e6;
    state.counters["products_10000_us"] = largeSeconds / n * 1e6;
    state.counters["ratio"] = largeSeconds / smallSeconds;
    state.counters["reading_share_10000"] = reading / largeSeconds;
}
BENCHMARK(reloadWithTheAnswer)->Unit(benchmark::kMillisecond);

void scrollByARow(benchmark::State& state) {
    if (!ready(state)) return;
    Environment environment;
    Home home(environment, static_cast<int>(state.range(0)));
    double end = home.grid()->maxContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y += kRowHeight;
        if (y > end) y = 0;
        home.grid()->setContentOffset({0, y});
    }
}
BENCHMARK(scrollByARow)->ArgName("products")->Arg(100)->Arg(10000);

}  // namespace
