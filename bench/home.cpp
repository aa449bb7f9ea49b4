// The home tab's costs: one reload of an answer with 200 hot products (read, filtered in reduced
// mode, grid laid out), and three visible announcement countdowns ticking through 10 s of clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/MainPublishCell.h"
#include "catalogue/MainViewController.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/FakeTransport.h"
#include "kit/net/HttpClient.h"
#include "kit/ui/Window.h"
#include "net/ServerHosts.h"

namespace {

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

kit::Json draw(int index, double secondsAhead) {
    kit::Json record = product(index);
    record["announce_countdown"] = std::to_string(static_cast<long long>(kit::Clock::now() + secondsAhead));
    record["announce_name"] = "";
    return record;
}

// A store in a fresh folder with a cipher, the manual clock and a fake server.
struct Environment {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-home";
    std::shared_ptr<kit::FakeTransport> transport = std::make_shared<kit::FakeTransport>();

    Environment() {
        kit::setLogSink([](std::string_view) {});
        kit::Clock::useManual(start);
        std::filesystem::create_directories(folder);
        kit::Paths::setDataDirectory(folder);
        kit::UserDefaults::standard().open(folder);
        kit::UserDefaults::standard().set("EncryptionAlgorithm", "m86j10x^:^1^:^1k2e3y");
        kit::UserDefaults::standard().set("mainEnable", "0");
        kit::HttpClient::shared().setTransport(transport);
        ServerHosts::setApiHost("http://shop.test");
    }
    ~Environment() {
        kit::RunLoop::main().drain();
        kit::HttpClient::shared().setTransport(nullptr);
        kit::Clock::useReal();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        kit::setLogSink({});
    }
};

void reloadHomeWith200HotProducts(benchmark::State& state) {
    Environment environment;
    kit::Json hot = kit::Json::array();
    for (int i = 0; i < 200; ++i) hot.push_back(product(i));
    const kit::Json answer = {{"succeed", "1"},
                              {"banner", kit::Json::array()},
                              {"news", kit::Json::array({draw(1, -10), draw(2, -10), draw(3, -10)})},
                              {"bizhong", kit::Json::array()},
                              {"recommend", hot}};
    environment.transport->routeJson("PRODUCT_INDEX.php", answer);
    auto screen = MainViewController::create();
    screen->view();
    kit::RunLoop::main().drain();
    for (auto _ : state) {
        screen->headerRereshing();
        kit::RunLoop::main().drain();
        benchmark::DoNotOptimize(screen->myCollectionView()->layoutAttributes().size());
    }
    if (screen->sections().commodityArr().size() != 160) state.SkipWithError("the reduced-mode filter did not run");
}
BENCHMARK(reloadHomeWith200HotProducts)->Unit(benchmark::kMicrosecond);

void threeCountdownsThroughTenSeconds(benchmark::State& state) {
    Environment environment;
    auto window = kit::Window::create();
    window->makeKeyAndVisible();
    auto cell = MainPublishCell::create({0, 0, 375, 161});
    window->addSubview(cell);
    const double farAhead = 1e8;
    cell->setPublishInfo(kit::Json::array({draw(1, farAhead), draw(2, farAhead), draw(3, farAhead)}), false);
    for (auto _ : state) kit::Clock::advance(10);
    if (!cell->winnerLabel(2)->isCounting()) state.SkipWithError("the countdowns stopped");
}
BENCHMARK(threeCountdownsThroughTenSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace
