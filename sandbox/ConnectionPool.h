#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sandbox {

// The server's workers: each connection gets a worker of its own, started when none is free,
// so that idle or slow connections never make another client wait behind them. At most
// `maxWorkers` run; a connection beyond that waits for the first to end, which the server's
// idle and read time limits keep short.
class ConnectionPool : public httplib::TaskQueue {
public:
    explicit ConnectionPool(size_t maxWorkers) : maxWorkers_(maxWorkers) {}
    ~ConnectionPool() override;

    void enqueue(std::function<void()> connection) override;
    // Serves what is queued, then ends every worker.
    void shutdown() override;

private:
    void work();

    const size_t maxWorkers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queued_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace sandbox
