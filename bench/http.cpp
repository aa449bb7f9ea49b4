// 1000 sequential loopback GETs through HttpClient, beside the same GETs made with one bare
// libcurl easy handle; the ratio of the two is the client's overhead.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <string>
#include <thread>

#include "kit/foundation/RunLoop.h"
#include "kit/net/HttpClient.h"

namespace {

constexpr int kRequests = 1000;

class Server {
public:
    Server() {
        server_.Get("/api/ios/sdk/PRODUCT_INDEX.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"succeed":"1","msg":"ok","list":[1,2,3]})", "text/html");
        });
        // Without it every answer waits on the peer's delayed acknowledgement.
        server_.set_tcp_nodelay(true);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is ignored until the accept loop runs.
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/api/ios/sdk/PRODUCT_INDEX.php?udid=x";
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

Server& server() {
    static Server instance;
    return instance;
}

size_t keepBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

void throughHttpClient(benchmark::State& state) {
    const std::string url = server().url();
    auto& loop = kit::RunLoop::main();
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            bool done = false;
            kit::HttpClient::shared().get(url, {{"sign", "0123456789abcdef"}}, 30, [&](kit::HttpResponse response) {
                benchmark::DoNotOptimize(response.body.size());
                done = true;
            });
            if (!loop.runUntil([&] { return done; }, 30)) state.SkipWithError("request did not finish");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void bareCurl(benchmark::State& state) {
    const std::string url = server().url();
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "sign: 0123456789abcdef");
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            body.clear();
            if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("request failed");
            benchmark::DoNotOptimize(body.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

}  // namespace

BENCHMARK(bareCurl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(throughHttpClient)->Unit(benchmark::kMillisecond)->UseRealTime();
