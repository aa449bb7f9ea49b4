#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A cpp-httplib server on a free loopback port, serving from its own thread while it lives.
// The socket listens before the constructor returns, so requests may start at once.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
        // One request per connection, so that stopping never waits out an idle keep-alive; `routes`
        // may choose otherwise.
        server.set_keep_alive_max_count(1);
        routes(server);
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the accept loop runs, so a test that ends at once must wait here.
        while (port_ > 0 && !server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};
