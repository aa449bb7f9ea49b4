#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Connections to a loopback server from `sourceAddress` (any 127.x.y.z) that start a request and
// then send a little more of it every `interval`, never finishing it, as a slowloris client does;
// each is closed when the server closes it or when these clients are destroyed.
class SlowClients {
public:
    enum class Sends {
        HeaderLines,  // one more header line each time
        BodyBytes,    // the head of a request announcing a large body, then one byte of it each time
        LongLine,     // 8 KiB more of the request line each time
    };

    SlowClients(int port, size_t count, const std::string& sourceAddress, std::chrono::milliseconds interval,
                Sends sends = Sends::HeaderLines);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    size_t connected() const { return connected_; }
    // How many the server has closed so far.
    size_t closedByServer();

private:
    void trickle();

    std::chrono::milliseconds interval_;
    Sends sends_;
    std::mutex mutex_;
    std::vector<int> open_;  // the sockets the server has not closed yet
    size_t connected_ = 0;
    size_t closed_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
