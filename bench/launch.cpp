// Launch as a person meets it: from starting the client program to its home screen showing the
// shop's hot products, against the sandbox shop.
//  - windowLaunch: with its desktop window (on a virtual display, else SDL's offscreen driver),
//    until the home screen is drawn in the window (the client's console says nothing waits to be
//    painted once the hot products are in).
//  - headlessLaunch: without a window, until the hot products are in the screen's views.
// Beside each, in the same run, what any launch costs at least:
//  - starting the same program to do nothing (it prints its usage and ends). It loads what the
//    program links and no more: the window's library (SDL, and the ~40 libraries it brings) is
//    loaded only once a window is wanted, so loading it, meeting the display and opening the
//    window are the launch's own costs, counted in the launch and not in this baseline;
//  - the launch's round trips (the day's cipher, then the home answer, each on a new connection,
//    as a starting client makes them), sent again;
//  - for the window, one paint of the home screen by a client already running, at the scale the
//    window takes on this display (fonts, glyphs and pictures at hand, warm in every run, the first
//    paint not counted): a first paint that must first open fonts, draw glyphs and decode and scale
//    pictures pays that in the launch.
// The ratio of the launch to the sum is printed; the aim is at most 1.5.
// For the window, also what the platform costs before any of the client's work: loading SDL,
// meeting the display, opening the window and showing a frame, timed in a program that does only
// that (bench-window-start). A launch can be no faster than the empty program, that and a warm
// paint, however fast its answers come: `ratio_over_window_start` sets the launch against that
// floor (the round trips counted where they take longer than the window's start).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kit/render/Painter.h"
#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/ShopOnScreen.h"

extern char** environ;

namespace {

// Shown by the home screen's hot products once its answer is in ("total needed").
constexpr const char* kHomeText = "总需";
// Between two looks at the client's screen: each look has the client dump its whole view tree,
// work that polling back to back would add to the launch it times. The launch is seen at most
// this late.
constexpr auto kPollPause = std::chrono::milliseconds(5);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A data directory of a client that has seen its first-launch guide.
std::filesystem::path freshDataDirectory(int run) {
    auto path = std::filesystem::temp_directory_path() /
                ("bench-launch-" + std::to_string(getpid()) + "-" + std::to_string(run));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    std::ofstream(path / "defaults.json") << R"({"fristOpenApp": "1"})";
    return path;
}

// Seconds from starting the client to its home screen showing the hot products, drawn in its
// window when it has one.
double launchToHome(const SandboxProcess& sandbox, int run, bool window, bool& ok) {
    auto start = std::chrono::steady_clock::now();
    ClientProcess client(sandbox.baseUrl(), {}, freshDataDirectory(run), !window);
    double seconds = 0;
    for (;;) {
        auto dump = client.send("dump");
        bool home = false;
        for (const auto& shown : dump.value("texts", nlohmann::ordered_json::array()))
            home = home || (shown.is_string() && shown.get<std::string>().find(kHomeText) != std::string::npos);
        if (home && (!window || dump.value("drawn", false))) {
            seconds = secondsSince(start);
            break;
        }
        if (secondsSince(start) > 20) {
            ok = false;
            break;
        }
        std::this_thread::sleep_for(kPollPause);
    }
    client.stop();
    std::filesystem::remove_all(client.dataDirectory());
    return seconds;
}

// The client program started to print its usage and end.
double emptyProgram() {
    std::string program = ClientProcess::program().string();
    char help[] = "--help";
    char* argv[] = {program.data(), help, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return secondsSince(start);
}

// What a program that only opens the client's window reports: the seconds from main() to its
// first frame, and the pixels per point the window took on this display.
struct WindowStart {
    double seconds = 0;
    double scale = 0;
};

WindowStart windowStart(bool& ok) {
    FILE* program = popen((std::string("'") + WINDOW_START_PROGRAM + "'").c_str(), "r");
    if (!program) {
        ok = false;
        return {};
    }
    double milliseconds = 0, scale = 0;
    ok = std::fscanf(program, "%lf %lf", &milliseconds, &scale) == 2 && scale > 0 && ok;
    ok = pclose(program) == 0 && ok;
    return {milliseconds / 1000, scale};
}

// The client's own launch requests for the cipher and the home answer, sent again one after the
// other, each on a new connection.
double launchRoundTrips(const SandboxProcess& sandbox, bool& ok) {
    double total = 0;
    for (const char* endpoint : {"CIPHER", "PRODUCT_INDEX"}) {
        auto requests = sandbox.receivedRequests(endpoint);
        if (requests.empty()) {
            ok = false;
            return 0;
        }
        const auto& request = requests.back();
        std::string target = request.value("path", "") + "?" + request.value("query", "");
        auto start = std::chrono::steady_clock::now();
        auto answer = sandbox.get(target, request.value("sign", ""));
        total += secondsSince(start);
        ok = ok && answer.status == 200;
    }
    return total;
}

// Seconds one paint of the whole home screen takes at `scale` pixels per point.
double paintOnce(const kit::View& window, double scale) {
    kit::Painter painter(scale);
    const kit::Size points = window.frame().size();
    auto surface = std::shared_ptr<cairo_surface_t>(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(points.width * scale)),
                                   static_cast<int>(std::ceil(points.height * scale))),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    auto start = std::chrono::steady_clock::now();
    painter.paint(cr, window);
    cairo_surface_flush(surface.get());
    double seconds = secondsSince(start);
    cairo_destroy(cr);
    return seconds;
}

// A warm paint at the scale the client's window takes: the first one, which opens the fonts and
// decodes and scales the pictures, is not counted, so every run's baseline is the same.
double homePaint(double scale) {
    static ShopOnScreen shop;
    auto window = shop.window();
    if (!shop.ready() || !window) return 0;
    static const double cold [[maybe_unused]] = paintOnce(*window, scale);
    return paintOnce(*window, scale);
}

void launch(benchmark::State& state, bool window) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SandboxProcess sandbox;
    if (sandbox.baseUrl().empty()) {
        state.SkipWithError("the sandbox shop did not start");
        return;
    }
    bool ok = true;
    double launched = 0, empty = 0, trips = 0, paint = 0, display = 0;
    int run = 0;
    for (auto _ : state) {
        double once = launchToHome(sandbox, ++run, window, ok);
        state.SetIterationTime(once);
        launched += once;
        empty += emptyProgram();
        trips += launchRoundTrips(sandbox, ok);
        if (window) {
            const WindowStart started = windowStart(ok);
            display += started.seconds;
            paint += homePaint(started.scale);
        }
    }
    if (!ok) state.SkipWithError("the home screen did not show, or a request failed");
    double n = static_cast<double>(state.iterations());
    state.counters["launch_ms"] = launched / n * 1000;
    state.counters["empty_ms"] = empty / n * 1000;
    state.counters["round_trips_ms"] = trips / n * 1000;
    state.counters["ratio"] = launched / (empty + trips + paint);
    if (window) {
        state.counters["home_paint_ms"] = paint / n * 1000;
        state.counters["window_start_ms"] = display / n * 1000;
        state.counters["ratio_over_window_start"] = launched / (empty + std::max(trips, display) + paint);
    }
}

void windowLaunch(benchmark::State& state) { launch(state, true); }
BENCHMARK(windowLaunch)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

void headlessLaunch(benchmark::State& state) { launch(state, false); }
BENCHMARK(headlessLaunch)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
