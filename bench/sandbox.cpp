// The sandbox's home request (PRODUCT_INDEX) under 50 keep-alive connections, beside a bare
// cpp-httplib server answering the very same body, in one run: both rates and their ratio.
// The load comes from 50 in-process client threads, each with its own keep-alive connection.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/EndpointRegistry.h"
#include "sandbox/GuardedServer.h"
#include "sandbox/Md5.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SeedData.h"
#include "sandbox/ShopState.h"

namespace {

constexpr int kConnections = 50;
// The two servers take turns in short slices, so that a change in the machine's load touches
// both alike.
constexpr int kSlices = 4;
constexpr auto kSliceTime = std::chrono::milliseconds(400);
constexpr const char* kHomeTarget = "/api/ios/sdk/PRODUCT_INDEX.php?udid=U&device_type=iPhone&idfa=I&routermac=M";

struct Target {
    int port = 0;
    std::string path;
    httplib::Headers headers;
};

struct Load {
    long answers = 0;
    double seconds = 0;
    bool failed = false;

    double rate() const { return failed || seconds <= 0 ? 0.0 : static_cast<double>(answers) / seconds; }
};

// One slice of load: every connection asks again as soon as its answer is in.
void addSlice(const Target& target, Load& load) {
    std::atomic<long> answered{0};
    std::atomic<bool> failed{false};
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + kSliceTime;
    std::vector<std::thread> clients;
    for (int i = 0; i < kConnections; ++i) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", target.port);
            client.set_keep_alive(true);
            long mine = 0;
            while (std::chrono::steady_clock::now() < until) {
                const auto answer = client.Get(target.path.c_str(), target.headers);
                if (!answer || answer->status != 200) {
                    failed = true;
                    break;
                }
                ++mine;
            }
            answered += mine;
        });
    }
    for (std::thread& client : clients) client.join();
    load.answers += answered;
    load.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    load.failed = load.failed || failed;
}

class Sandbox {
public:
    Sandbox()
        : state_(sandbox::loadSeedData(SHOP_SANDBOX_DATA_DIR), {}),
          registry_(shopEndpoints()),
          server_(state_, registry_, pictures_) {
        port_ = server_.bind(0);
        thread_ = std::thread([this] { server_.run(); });
    }
    ~Sandbox() {
        server_.stop();
        thread_.join();
    }
    Target home() {
        std::scoped_lock lock(state_.mutex());
        return {port_, kHomeTarget, {{"sign", sandbox::md5Hex("UiPhoneIM" + state_.key())}}};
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
    Target home() const { return {port_, kHomeTarget, {}}; }

private:
    std::string body_;
    sandbox::GuardedServer server_;
    int port_ = 0;
    std::thread thread_;
};

void homeUnderFiftyConnections(benchmark::State& state) {
    Sandbox shop;
    const Target home = shop.home();
    httplib::Client probe("127.0.0.1", home.port);
    const auto answer = probe.Get(home.path.c_str(), home.headers);
    if (!answer || answer->body.find("\"succeed\":\"1\"") == std::string::npos) {
        state.SkipWithError("the sandbox did not answer the home request");
        return;
    }
    BareServer bare(answer->body);
    Load bareLoad;
    Load sandboxLoad;
    for (auto _ : state) {
        for (int slice = 0; slice < kSlices; ++slice) {
            addSlice(bare.home(), bareLoad);
            addSlice(home, sandboxLoad);
        }
    }
    if (bareLoad.failed || sandboxLoad.failed) state.SkipWithError("a request failed under load");
    state.counters["sandbox_per_s"] = sandboxLoad.rate();
    state.counters["bare_per_s"] = bareLoad.rate();
    state.counters["ratio"] = bareLoad.rate() > 0 ? sandboxLoad.rate() / bareLoad.rate() : 0;
    state.counters["body_bytes"] = static_cast<double>(answer->body.size());
}

}  // namespace

BENCHMARK(homeUnderFiftyConnections)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond)->UseRealTime();
