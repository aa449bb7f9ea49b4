// The client's resident memory while a person uses it, against a shop of 300 hot products with
// pictures of their own: after launch, after scrolling the home screen through them (300 steps
// of 130 points, each shown in a frame) and after 200 draw-page visits (a product opened from the
// home list, its pictures shown, then left). The client runs as its own program in its desktop
// window at scale 2, as on a phone's screen (run under xvfb-run -a; without a display SDL's
// offscreen driver is used) and, as the baseline in the same run, headless, where no picture is
// ever decoded: the ratio of the two is what showing the screens costs. The aim is at most
// 150 MiB in the window after the scroll.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "support/ClientProcess.h"
#include "support/ManyProductsShop.h"
#include "support/SeenGuideDirectory.h"

namespace {

constexpr int kHotProducts = 300;
constexpr int kScrollSteps = 300;
constexpr int kScrollStep = 130;
constexpr int kVisits = 200;
// The button that closes the shop's start-up notice.
constexpr const char* kCloseNotice = "知道了";
constexpr const char* kDrawPageTitle = "商品详情";
constexpr const char* kRefreshing = "正在刷新";

// The resident set of process `pid` in MiB; 0 when it cannot be read.
double residentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

struct Resident {
    double launch = 0, scroll = 0, visits = 0;
};

// The first product title on screen that is not in `visited`; empty when none is.
std::string unvisitedTitle(ClientProcess& client, const std::set<std::string>& visited) {
    for (const auto& shown : client.send("dump").value("texts", nlohmann::ordered_json::array())) {
        const std::string text = shown.get<std::string>();
        if (text.find(ManyProductsShop::kTitleMark) != std::string::npos && !visited.contains(text)) return text;
    }
    return "";
}

// One client's walk; nothing (with the reason in `error`) when it could not be walked.
std::optional<Resident> walk(const ManyProductsShop& shop, bool headless, std::string& error) {
    SeenGuideDirectory dataDirectory;
    ClientProcess client(shop.sandbox().baseUrl(), {"--scale", "2"}, dataDirectory.path, headless);
    const auto shown = [&](const char* text) { return client.shows(text); };
    if (!client.waitUntil([&] { return shown(kCloseNotice) && shown(ManyProductsShop::kTitleMark); })) {
        error = "the home screen did not show its products: " + client.log();
        return std::nullopt;
    }
    client.send(std::string("tap ") + kCloseNotice);
    client.send("wait 2");  // the notice fades, the first pictures arrive
    Resident resident;
    resident.launch = residentMiB(client.pid());

    for (int step = 0; step < kScrollSteps; ++step) {
        client.send("scroll 0 " + std::to_string(kScrollStep));
        client.send("wait 0.02");
    }
    resident.scroll = residentMiB(client.pid());

    // Back from a draw page the home screen refreshes at its top: each visit scrolls down to where
    // the last one left off, and further while everything shown there has been visited.
    std::set<std::string> visited;
    double depth = 0;
    int visits = 0;
    for (int tries = 0; visits < kVisits && tries < 4 * kVisits; ++tries) {
        client.waitUntil([&] { return !shown(kRefreshing); });
        const double offset = client.send("scroll 0 0").value("offset", std::vector<double>{0, 0}).at(1);
        client.send("scroll 0 " + std::to_string(depth - offset));
        const std::string title = unvisitedTitle(client, visited);
        if (title.empty()) {
            depth += kScrollStep;
            continue;
        }
        visited.insert(title);
        if (!client.send("tap " + title).value("ok", false)) continue;  // under the tab bar
        // The page shows the product's title once its answer is in.
        if (!client.waitUntil([&] { return shown(kDrawPageTitle) && client.shows(title); })) {
            error = "a draw page did not load: " + client.log();
            return std::nullopt;
        }
        client.send("wait 0.3");  // its pictures arrive and are shown
        ++visits;
        client.send("back");
        client.waitUntil([&] { return !shown(kDrawPageTitle); });
    }
    if (visits < kVisits) {
        error = "fewer draw pages than planned could be opened";
        return std::nullopt;
    }
    resident.visits = residentMiB(client.pid());
    return resident;
}

void residentWhileScrollingAndVisiting(benchmark::State& state) {
    ManyProductsShop shop(kHotProducts);
    if (!shop.ready()) {
        state.SkipWithError(shop.error().c_str());
        return;
    }
    std::optional<Resident> window, headless;
    std::string error;
    for (auto _ : state) {
        window = walk(shop, false, error);
        if (window) headless = walk(shop, true, error);
    }
    if (!window || !headless) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["window_launch_MiB"] = window->launch;
    state.counters["window_scroll_MiB"] = window->scroll;
    state.counters["window_visits_MiB"] = window->visits;
    state.counters["headless_launch_MiB"] = headless->launch;
    state.counters["headless_scroll_MiB"] = headless->scroll;
    state.counters["headless_visits_MiB"] = headless->visits;
    state.counters["scroll_vs_headless"] = window->scroll / headless->scroll;
    state.counters["visits_vs_headless"] = window->visits / headless->visits;
}
BENCHMARK(residentWhileScrollingAndVisiting)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
