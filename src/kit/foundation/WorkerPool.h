#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

// A fixed number of threads working through posted jobs in the order they were posted, for work
// too slow for the main thread (decoding pictures). The threads start with the first job.
// stop() ends the pool for good: jobs not yet started are dropped without running, the ones
// running finish, and the threads are joined; a job posted afterwards is dropped too. Call it
// before the program ends (the destructor does it as well).
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Thread-safe. A job dropped by stop() is destroyed unrun, outside the pool's lock.
    void post(std::function<void()> job);
    // Thread-safe, but not from one of the pool's own jobs. Returns once no job runs any more.
    void stop();
    bool isStopped() const;

private:
    void work();

    const int threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopped_ = false;
};

}  // namespace kit
