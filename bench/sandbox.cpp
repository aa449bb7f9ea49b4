// The sandbox's home request (PRODUCT_INDEX) under 50 keep-alive connections, beside a bare
// cpp-httplib server answering the very same body, in one run: both rates and their ratio. The
// load comes from a process of its own (bench-sandbox-load), so that the servers have this one to
// themselves. Two loads, each taking turns between the servers in short slices:
//  - ratio: every connection sends one identical request, so that after the first every answer
//    comes from the sandbox's answer cache, a best case no shop sees;
//  - distinct_devices_ratio: 1,000 devices, each asking with its own udid and sign as phones do,
//    so that answers kept by request help little (and in a real shop a purchase empties them).
// And how the shop's cost grows with its catalogue: the time from a seed of 300 and of 3,000
// products to a listening server, and the home answer for a device not seen before, with the
// ratio of the two sizes (10 when the cost grows in proportion to the catalogue).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/EndpointRegistry.h"
#include "sandbox/GuardedServer.h"
#include "sandbox/Md5.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SeedData.h"
#include "sandbox/ShopState.h"
#include "support/ScaledCatalogue.h"

extern char** environ;

namespace {

constexpr int kConnections = 50;
constexpr int kDevices = 1000;
// The two servers take turns in short slices, so that a change in the machine's load touches
// both alike.
constexpr int kSlices = 4;
constexpr int kSliceMilliseconds = 400;

// A home request as device `udid` sends it: its target and sign.
struct HomeRequest {
    std::string target;
    std::string sign;
};

struct Load {
    long answers = 0;
    double seconds = 0;
    bool failed = false;

    double rate() const { return failed || seconds <= 0 ? 0.0 : static_cast<double>(answers) / seconds; }
};

// One slice of load on `port` from the load program, sending the requests listed in `requests`.
void addSlice(int port, const std::filesystem::path& requests, Load& load) {
    int output[2];
    if (pipe(output) != 0) {
        load.failed = true;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    std::vector<std::string> arguments = {SANDBOX_LOAD_PROGRAM, std::to_string(port), std::to_string(kConnections),
                                          std::to_string(kSliceMilliseconds), requests.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t got; spawned == 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, got);
    close(output[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    std::istringstream fields(printed);
    long answers = 0;
    double seconds = 0;
    int failed = 1;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(fields >> answers >> seconds >> failed)) {
        load.failed = true;
        return;
    }
    load.answers += answers;
    load.seconds += seconds;
    load.failed = load.failed || failed != 0;
}

class Sandbox {
public:
    explicit Sandbox(sandbox::Json seed = sandbox::loadSeedData(SHOP_SANDBOX_DATA_DIR))
        : state_(std::move(seed), {}), registry_(shopEndpoints()), server_(state_, registry_, pictures_) {
        port_ = server_.bind(0);
        thread_ = std::thread([this] { server_.run(); });
        // Timing starts once it answers.
        httplib::Client probe("127.0.0.1", port_);
        while (!probe.Get("/sandbox/key")) std::this_thread::yield();
    }
    ~Sandbox() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }
    HomeRequest home(const std::string& udid) {
        std::scoped_lock lock(state_.mutex());
        return {"/api/ios/sdk/PRODUCT_INDEX.php?udid=" + udid + "&device_type=iPhone&idfa=I&routermac=M",
                sandbox::md5Hex(udid + "iPhoneIM" + state_.key())};
    }

private:
    static sandbox::EndpointRegistry shopEndpoints() {
        sandbox::EndpointRegistry registry;
        sandbox::registerShopEndpoints(registry);
        return registry;
    }

    sandbox::ShopState state_;
    sandbox::EndpointRegistry registry_;
    const sandbox::PictureShelf pictures_{SHOP_SANDBOX_PICTURES_DIR};
    sandbox::SandboxServer server_;
    int port_ = 0;
    std::thread thread_;
};

// A server of the same library answering `body` for any GET. It takes connections as the
// sandbox does, so that the ratio is the cost of the sandbox's own work on a request.
class BareServer {
public:
    explicit BareServer(std::string body) : body_(std::move(body)) {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(body_, "application/json; charset=utf-8");
        });
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        server_.widenQueue();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~BareServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    std::string body_;
    sandbox::GuardedServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Files of requests for the load program, removed afterwards.
class RequestFiles {
public:
    RequestFiles() {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("bench-sandbox-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    ~RequestFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path write(const std::string& name, const std::vector<HomeRequest>& requests) {
        const std::filesystem::path file = folder_ / name;
        std::ofstream out(file);
        for (const HomeRequest& request : requests) out << request.target << '\t' << request.sign << '\n';
        return file;
    }

private:
    std::filesystem::path folder_;
};

void homeUnderFiftyConnections(benchmark::State& state) {
    Sandbox shop;
    std::vector<HomeRequest> devices;
    for (int device = 0; device < kDevices; ++device) devices.push_back(shop.home("device" + std::to_string(device)));
    httplib::Client probe("127.0.0.1", shop.port());
    const auto answer = probe.Get(devices.front().target, {{"sign", devices.front().sign}});
    if (!answer || answer->body.find("\"succeed\":\"1\"") == std::string::npos) {
        state.SkipWithError("the sandbox did not answer the home request");
        return;
    }
    BareServer bare(answer->body);
    RequestFiles files;
    const auto identical = files.write("identical", {devices.front()});
    const auto distinct = files.write("devices", devices);
    Load bareLoad, sandboxLoad, bareDevicesLoad, sandboxDevicesLoad;
    for (auto _ : state) {
        for (int slice = 0; slice < kSlices; ++slice) {
            addSlice(bare.port(), identical, bareLoad);
            addSlice(shop.port(), identical, sandboxLoad);
            addSlice(bare.port(), distinct, bareDevicesLoad);
            addSlice(shop.port(), distinct, sandboxDevicesLoad);
        }
    }
    if (bareLoad.failed || sandboxLoad.failed || bareDevicesLoad.failed || sandboxDevicesLoad.failed)
        state.SkipWithError("a request failed under load");
    const auto ratio = [](const Load& measured, const Load& baseline) {
        return baseline.rate() > 0 ? measured.rate() / baseline.rate() : 0;
    };
    state.counters["sandbox_per_s"] = sandboxLoad.rate();
    state.counters["bare_per_s"] = bareLoad.rate();
    state.counters["ratio"] = ratio(sandboxLoad, bareLoad);
    state.counters["devices_per_s"] = sandboxDevicesLoad.rate();
    state.counters["distinct_devices_ratio"] = ratio(sandboxDevicesLoad, bareDevicesLoad);
    state.counters["body_bytes"] = static_cast<double>(answer->body.size());
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A shop of `products` products: the median time from its seed to a listening server, and the
// median time of a home answer for a device it has not seen (so never one kept from before).
struct ScaleFigures {
    double startMs = 0;
    double homeMs = 0;
    bool failed = false;
};

ScaleFigures figuresAt(int products) {
    constexpr int kStarts = 3;
    constexpr int kNewDevices = 40;
    const sandbox::Json seed = scaledCatalogue(sandbox::loadSeedData(SHOP_SANDBOX_DATA_DIR), products);
    ScaleFigures figures;
    std::vector<double> starts;
    for (int start = 0; start < kStarts; ++start) {
        sandbox::Json copy = seed;
        const auto began = std::chrono::steady_clock::now();
        const Sandbox shop(std::move(copy));
        starts.push_back(millisecondsSince(began));
    }
    figures.startMs = median(starts);
    Sandbox shop(seed);
    httplib::Client client("127.0.0.1", shop.port());
    client.set_keep_alive(true);
    std::vector<double> answers;
    // The first request also opens the connection: it is not counted.
    for (int device = -1; device < kNewDevices; ++device) {
        const HomeRequest home = shop.home("new-device-" + std::to_string(device));
        const auto began = std::chrono::steady_clock::now();
        const auto answer = client.Get(home.target, {{"sign", home.sign}});
        if (device >= 0) answers.push_back(millisecondsSince(began));
        figures.failed = figures.failed || !answer || answer->body.find("\"succeed\":\"1\"") == std::string::npos;
    }
    figures.homeMs = median(answers);
    return figures;
}

void costByCatalogueSize(benchmark::State& state) {
    ScaleFigures small, large;
    for (auto _ : state) {
        small = figuresAt(300);
        large = figuresAt(3000);
    }
    if (small.failed || large.failed) state.SkipWithError("the sandbox did not answer the home request");
    const auto ratio = [](double large, double small) { return small > 0 ? large / small : 0; };
    state.counters["start_300_ms"] = small.startMs;
    state.counters["start_3000_ms"] = large.startMs;
    state.counters["start_ratio"] = ratio(large.startMs, small.startMs);
    state.counters["home_300_ms"] = small.homeMs;
    state.counters["home_3000_ms"] = large.homeMs;
    state.counters["home_ratio"] = ratio(large.homeMs, small.homeMs);
}

}  // namespace

BENCHMARK(costByCatalogueSize)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(homeUnderFiftyConnections)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();
