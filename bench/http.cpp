// Loopback GETs through HttpClient beside the same GETs made with bare libcurl, against a server
// that keeps its connections open and answers as the shop does (a JSON list of a few kilobytes),
// so that only the client's own overhead makes the difference. The client side sends what a
// screen sends (the sign header, the request timeout) and reads the answer as JSON; the bare side
// parses the same answer with the same parser. The two run interleaved in rounds of 100 requests
// (A B, then B A, ...), one request at a time and with 10 in flight; the median of the rounds'
// ratios client/curl is printed as client_vs_curl, and the aim is at most 1.2.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "kit/net/JsonResult.h"
#include "support/LoopbackServer.h"

namespace {

constexpr int kRoundRequests = 100;
constexpr int kRounds = 10;  // 1,000 requests a side for each iteration
constexpr const char* kSign = "0123456789abcdef0123456789abcdef";

// A page of a product list, about the size of the shop's home answer.
std::string productPage() {
    kit::Json list = kit::Json::array();
    for (int i = 0; i < 12; ++i) {
        list.push_back({{"goods_id", std::to_string(1000 + i)},
                        {"goods_name", "Prize number " + std::to_string(i)},
                        {"thumb", "http://127.0.0.1/pictures/goods" + std::to_string(i) + ".png"},
                        {"price", "1.00"},
                        {"need_num", 2000 + i},
                        {"join_num", 17 * i}});
    }
    return kit::Json({{"succeed", "1"}, {"msg", "ok"}, {"list", list}}).dump();
}

// The server lives for the whole program; benchmarks share it.
LoopbackServer& server() {
    static const std::string page = productPage();
    static LoopbackServer instance([](httplib::Server& server) {
        server.Get("/api/ios/sdk/PRODUCT_INDEX.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(page, "application/json; charset=utf-8");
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

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Bare libcurl: `inFlight` easy handles on one multi handle, driven by the calling thread.
class BareCurl {
public:
    BareCurl(const std::string& url, int inFlight) : multi_(curl_multi_init()), bodies_(inFlight) {
        headers_ = curl_slist_append(nullptr, (std::string("sign: ") + kSign).c_str());
        for (int i = 0; i < inFlight; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies_[static_cast<size_t>(i)]);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, &bodies_[static_cast<size_t>(i)]);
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
                std::string* body = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &body);
                auto answer = kit::parseJson(*body, kit::kAnswerDepthLimit);
                ok = ok && answer && answer->is_object();
                body->clear();
                ++finished;
                if (started < count) curl_multi_add_handle(multi_, easy), ++started;
            }
            if (finished < count) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        return secondsSince(start);
    }

private:
    CURLM* multi_;
    curl_slist* headers_ = nullptr;
    std::vector<CURL*> easies_;
    std::vector<std::string> bodies_;
};

// HttpClient as a screen uses it: `inFlight` requests outstanding at any time, each read as JSON,
// completions on the main run loop.
double throughClient(const std::string& url, int count, int inFlight, bool& ok) {
    auto start = std::chrono::steady_clock::now();
    int started = 0, finished = 0;
    std::function<void()> sendOne = [&] {
        ++started;
        auto request = kit::HttpRequest::get(url, {{"sign", kSign}});
        request.timeout = 30;
        kit::HttpClient::shared().sendForJson(std::move(request), [&](kit::JsonResult result) {
            ok = ok && result.ok() && result.value->is_object();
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
    std::vector<double> clientRounds, curlRounds, ratios;
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i, ++round) {
            double bare = 0, client = 0;
            // Alternate which goes first, so that neither always follows the other.
            if (round % 2 == 0) {
                bare = curl.run(kRoundRequests, ok);
                client = throughClient(url, kRoundRequests, inFlight, ok);
            } else {
                client = throughClient(url, kRoundRequests, inFlight, ok);
                bare = curl.run(kRoundRequests, ok);
            }
            clientRounds.push_back(client / kRoundRequests * 1e6);
            curlRounds.push_back(bare / kRoundRequests * 1e6);
            ratios.push_back(client / bare);
        }
    }
    if (!ok) state.SkipWithError("a request failed");
    state.counters["client_us"] = median(clientRounds);
    state.counters["curl_us"] = median(curlRounds);
    state.counters["client_vs_curl"] = median(ratios);
}
BENCHMARK(clientAgainstCurl)->ArgName("in_flight")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
