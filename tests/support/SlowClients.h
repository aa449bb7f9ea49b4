#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Connections to a loopback server from `sourceAddress` (any 127.x.y.z) that start a request and
// then send one more header line every `interval`, never finishing it, as a slowloris client does;
// each is closed when the server closes it or when these clients are destroyed.
class SlowClients {
public:
    SlowClients(int port, size_t count, const std::string& sourceAddress, std::chrono::milliseconds interval);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    size_t connected() const { return connected_; }
    // How many the server has closed so far.
    size_t closedByServer();

private:
    void trickle();

    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::vector<int> open_;  // the sockets the server has not closed yet
    size_t connected_ = 0;
    size_t closed_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
