// Loopback GETs through HttpClient beside the same GETs made with bare libcurl, against a server
// that keeps its connections open (as the shop's does), so that only the client's own overhead
// makes the difference. The two run interleaved in rounds (A B A B ...), one request at a time
// and with 10 in flight, and the ratio client/curl is printed; the aim is at most 1.2.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <vector>

#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace {

constexpr int kRequests = 1000;
constexpr int kRounds = 10;

// The server lives for the whole program; benchmarks share it.
LoopbackServer& server() {
    static LoopbackServer instance([](httplib::Server& server) {
        server.Get("/api/ios/sdk/PRODUCT_INDEX.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"succeed":"1","msg":"ok","list":[1,2,3]})", "text/html");
        });
        // Without it every answer waits on the peer's delayed acknowledgement.
        server.set_tcp_nodelay(true);
        server.set_keep_alive_max_count(1'000'000);
        server.set_keep_alive_timeout(60);
        // A kept-open connection holds a server thread: enough for both sides' connections.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    });
    return instance;
}

size_t keepBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Bare libcurl: `inFlight` easy handles on one multi handle, driven by the calling thread.
class BareCurl {
public:
    BareCurl(const std::string& url, int inFlight) : multi_(curl_multi_init()), bodies_(inFlight) {
        headers_ = curl_slist_append(nullptr, "sign: 0123456789abcdef");
        for (int i = 0; i < inFlight; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies_[static_cast<size_t>(i)]);
            easies_.push_back(easy);
        }
    }
    ~BareCurl() {
        for (CURL* easy : easies_) curl_easy_cleanup(easy);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }
    // Seconds for `count` requests; false in `ok` when one failed.
    double run(int count, bool& ok) {
        auto start = std::chrono::steady_clock::now();
        int started = 0, finished = 0;
        for (CURL* easy : easies_)
            if (started < count) curl_multi_add_handle(multi_, easy), ++started;
        while (finished < count) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                ok = ok && message->data.result == CURLE_OK;
                curl_multi_remove_handle(multi_, easy);
                ++finished;
                if (started < count) curl_multi_add_handle(multi_, easy), ++started;
            }
            if (finished < count) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& body : bodies_) body.clear();
        return secondsSince(start);
    }

private:
    CURLM* multi_;
    curl_slist* headers_ = nullptr;
    std::vector<CURL*> easies_;
    std::vector<std::string> bodies_;
};

// HttpClient: `inFlight` requests outstanding at any time, completions on the main run loop.
double throughClient(const std::string& url, int count, int inFlight, bool& ok) {
    auto start = std::chrono::steady_clock::now();
    int started = 0, finished = 0;
    std::function<void()> sendOne = [&] {
        ++started;
        kit::HttpClient::shared().get(url, {{"sign", "0123456789abcdef"}}, 30, [&](kit::HttpResponse response) {
            ok = ok && response.status == 200;
            benchmark::DoNotOptimize(response.body.size());
            ++finished;
            if (started < count) sendOne();
        });
    };
    for (int i = 0; i < inFlight && started < count; ++i) sendOne();
    if (!kit::RunLoop::main().runUntil([&] { return finished == count; }, 60)) ok = false;
    return secondsSince(start);
}

void clientAgainstCurl(benchmark::State& state) {
    const int inFlight = static_cast<int>(state.range(0));
    const std::string url = server().url("/api/ios/sdk/PRODUCT_INDEX.php?udid=x");
    BareCurl curl(url, inFlight);
    bool ok = true;
    // Both open their connections before anything is counted.
    curl.run(inFlight, ok);
    throughClient(url, inFlight, inFlight, ok);
    double client = 0, bare = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            // Alternate which goes first, so that neither always follows the other.
            if (round % 2 == 0) {
                bare += curl.run(kRequests / kRounds, ok);
                client += throughClient(url, kRequests / kRounds, inFlight, ok);
            } else {
                client += throughClient(url, kRequests / kRounds, inFlight, ok);
                bare += curl.run(kRequests / kRounds, ok);
            }
        }
    }
    if (!ok) state.SkipWithError("a request failed");
    double requests = static_cast<double>(state.iterations()) * kRequests;
    state.counters["client_us"] = client / requests * 1e6;
    state.counters["curl_us"] = bare / requests * 1e6;
    state.counters["client_vs_curl"] = client / bare;
}
BENCHMARK(clientAgainstCurl)->ArgName("in_flight")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
