/*
 * Connections queue under one mutex. Workers are started on demand, wait on a condition variable
 * and take queued connections until shutdown sets the stop flag.
 */
#include "sandbox/ConnectionPool.h"

namespace sandbox {

ConnectionPool::~ConnectionPool() { shutdown(); }

void ConnectionPool::enqueue(std::function<void()> connection) {
    {
        std::scoped_lock lock(mutex_);
        queued_.push_back(std::move(connection));
        // A new worker starts only when queued connections outnumber idle workers, up to the
        // maximum; beyond that, connections wait.
        if (queued_.size() > idle_ && workers_.size() < maxWorkers_) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void ConnectionPool::shutdown() {
    {
        std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
}

void ConnectionPool::work() {
    for (;;) {
        std::function<void()> connection;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            --idle_;
            // Stopping ends a worker only once the queue is empty, so queued connections are still
            // served.
            if (queued_.empty()) return;
            connection = std::move(queued_.front());
            queued_.pop_front();
        }
        connection();
    }
}

}  // namespace sandbox
