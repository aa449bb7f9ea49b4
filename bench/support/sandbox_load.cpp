// bench-sandbox-load PORT CONNECTIONS MILLISECONDS REQUESTS: the sandbox benchmark's load, in a
// process of its own so that it takes no time from the server it measures. Every connection is
// kept open and asks again as soon as its answer is in, for MILLISECONDS; REQUESTS is a file of
// "TARGET<tab>SIGN" lines, and connection i sends lines i, i + CONNECTIONS, ... in turn (so many
// lines make many devices). Prints "ANSWERS SECONDS FAILED": the answers with status 200, the
// time from the first connection's start to the last one's end, and 1 when any request failed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Request {
    std::string target;
    httplib::Headers headers;
};

std::vector<Request> readRequests(const char* file) {
    std::vector<Request> requests;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        Request request{line.substr(0, tab), {}};
        if (tab != std::string::npos) request.headers.emplace("sign", line.substr(tab + 1));
        requests.push_back(std::move(request));
    }
    return requests;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench-sandbox-load PORT CONNECTIONS MILLISECONDS REQUESTS\n");
        return 2;
    }
    const int port = std::atoi(argv[1]), connections = std::atoi(argv[2]);
    const auto duration = std::chrono::milliseconds(std::atoi(argv[3]));
    const std::vector<Request> requests = readRequests(argv[4]);
    if (port <= 0 || connections <= 0 || requests.empty()) {
        std::fprintf(stderr, "bench-sandbox-load: nothing to send\n");
        return 2;
    }
    std::atomic<long> answered{0};
    std::atomic<bool> failed{false};
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + duration;
    std::vector<std::thread> clients;
    for (int i = 0; i < connections; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            long mine = 0;
            for (size_t next = static_cast<size_t>(i) % requests.size(); std::chrono::steady_clock::now() < until;
                 next = (next + static_cast<size_t>(connections)) % requests.size()) {
                const Request& request = requests[next];
                const auto answer = client.Get(request.target, request.headers);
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
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%ld %.6f %d\n", answered.load(), seconds, failed ? 1 : 0);
    return 0;
}
