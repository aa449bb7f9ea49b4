/*
 * Tests kit::WorkerPool: posted jobs run on the pool's own threads, stop() drops queued jobs unrun
 * and waits for the one that is running, posts after stop() are dropped, and the destructor joins.
 * Gate holds a job on its thread until the test releases it, so the test can know exactly which
 * job is running and which are still queued.
 */
#include "kit/foundation/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// A job that holds its thread until let go.
struct Gate {
    // entered is fulfilled by the job once it has started; release is fulfilled by the test to let
    // the job finish.
    std::promise<void> entered, release;
    // This initializer depends on release being declared before it, so that the future comes from
    // a promise that already exists.
    std::shared_future<void> released = release.get_future().share();
    // The job refers to the Gate and to the counter, so both must outlive the job's run.
    std::function<void()> job(std::atomic<int>& finished) {
        return [this, &finished] {
            entered.set_value();
            released.wait();
            ++finished;
        };
    }
};

TEST(WorkerPool, RunsEveryJobOnItsOwnThreads) {
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    {
        kit::WorkerPool pool(3);
        std::promise<void> allDone;
        for (int i = 0; i < 50; ++i)
            pool.post([&] {
                {
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                // Only the job that brings the count to 50 fulfills the promise, so it is set
                // exactly once.
                if (++ran == 50) allDone.set_value();
            });
        // Leaving the scope afterwards destroys the pool while it has nothing left to run.
        allDone.get_future().wait();
    }
    EXPECT_EQ(ran, 50);
    // None of the jobs ran on the test's own thread, and at most three distinct threads ran them.
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
    EXPECT_LE(threads.size(), 3u);
}

TEST(WorkerPool, StopDropsQueuedJobsUnrunAndWaitsForTheRunningOne) {
    kit::WorkerPool pool(1);
    std::atomic<int> finished{0};
    Gate gate;
    pool.post(gate.job(finished));
    gate.entered.get_future().wait();

    // Queued behind the running job: each holds a token, so that dropping it is seen.
    auto token = std::make_shared<int>(0);
    std::atomic<int> queuedRan{0};
    for (int i = 0; i < 10; ++i) pool.post([token, &queuedRan] { ++queuedRan; });
    // Eleven owners of the token: the test's pointer plus one copy in each of the ten queued jobs.
    EXPECT_EQ(token.use_count(), 11);

    // stop() blocks until the running job ends, so it is called from another thread; the loop
    // below waits until it has marked the pool stopped before the job is released.
    std::thread stopper([&pool] { pool.stop(); });
    while (!pool.isStopped()) std::this_thread::yield();
    gate.release.set_value();
    stopper.join();

    EXPECT_EQ(finished, 1) << "the running job ended before stop() returned";
    EXPECT_EQ(queuedRan, 0);
    // Back to one owner: the ten queued job objects were destroyed without running.
    EXPECT_EQ(token.use_count(), 1) << "the dropped jobs are destroyed";

    pool.post([token, &queuedRan] { ++queuedRan; });
    // The job's copy of the token is already gone when post() returns.
    EXPECT_EQ(token.use_count(), 1) << "a job posted after stop() is dropped at once";
    pool.stop();  // a second stop does nothing more
    EXPECT_EQ(queuedRan, 0);
}

TEST(WorkerPool, APoolThatNeverWorkedStopsAndOneThatIsDestroyedJoins) {
    kit::WorkerPool idle(2);
    idle.stop();
    EXPECT_TRUE(idle.isStopped());

    std::atomic<int> finished{0};
    Gate gate;
    std::thread releaser;
    {
        kit::WorkerPool pool(2);
        pool.post(gate.job(finished));
        gate.entered.get_future().wait();
        // The release comes from another thread while the destructor blocks on the running job;
        // without it the destructor would wait for ever.
        releaser = std::thread([&gate] { gate.release.set_value(); });
    }  // the destructor waits for the running job
    EXPECT_EQ(finished, 1);
    releaser.join();
}

}  // namespace
