/*
 * Runs posted jobs on threads that share one mutex-guarded queue: post appends and wakes one
 * thread, work pops jobs in order and runs each unlocked, and stop sets stopped_, takes the queue
 * and threads out and joins them.
 */
#include "kit/foundation/WorkerPool.h"

#include <algorithm>

namespace kit {

WorkerPool::WorkerPool(int threads) : threadCount_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;  // `job` is destroyed on leaving, outside the lock
        jobs_.push_back(std::move(job));
        while (threads_.size() < static_cast<size_t>(threadCount_)) threads_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void WorkerPool::stop() {
    std::deque<std::function<void()>> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        // The dropped jobs are destroyed when stop returns, so their captures are released outside
        // the lock.
        dropped.swap(jobs_);
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads) thread.join();
}

bool WorkerPool::isStopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
        if (stopped_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // its captures go before the lock is taken again
        lock.lock();
    }
}

}  // namespace kit
