#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "kit/foundation/TimerHandle.h"

namespace kit {

// The main thread's loop: posted tasks and timers. post() may be called from any thread;
// everything else belongs to the main thread. Timers read time from Clock, so under a manual
// clock they fire only when a test calls Clock::advance().
class RunLoop {
public:
    static RunLoop& main();

    void post(std::function<void()> task);

    [[nodiscard]] TimerHandle after(double seconds, std::function<void()> action);
    // Repeats every `seconds` (at least a millisecond) until its handle is reset.
    [[nodiscard]] TimerHandle every(double seconds, std::function<void()> action);

    // Runs until stop() is called.
    void run();
    // Thread-safe; makes run() return after the task in progress.
    void stop();
    // True from stop() until run() has returned; a shell that drives the loop itself ends then.
    bool isStopRequested() const { return stopRequested_; }
    // Runs for `seconds`: real time under the real clock, Clock::advance under the manual one.
    void runFor(double seconds);
    // Runs until `done` answers true (checked after every round of work) or `timeout` real
    // seconds have passed; answers whether `done` came true.
    bool runUntil(const std::function<bool()>& done, double timeout);
    // Runs every posted task and every timer due now, including what those schedule for now.
    void drain();

    // For a shell that waits on its own events: 0 when tasks wait, infinity when nothing is
    // scheduled, else the seconds until the next timer is due.
    double secondsUntilNextTimer();
    // Called (on the posting thread) whenever work is posted or a timer is scheduled, so that
    // such a shell can wake up; empty by default.
    void setWakeUpHook(std::function<void()> hook);

private:
    friend class Clock;
    RunLoop() = default;

    TimerHandle schedule(double seconds, double interval, std::function<void()> action);
    bool runPostedTasks();
    // Fires the earliest timer due at or before `time`; false when there is none.
    bool fireDueTimer(double time);
    void waitForWork(double seconds);
    void advanceManualClockTo(double time);
    // Wakes waiters and then the shell's hook (taken under the lock by the caller).
    void notifyWork(const std::function<void()>& hook);

    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::deque<std::function<void()>> tasks_;
    std::multimap<double, std::shared_ptr<ScheduledTimer>> timers_;
    std::function<void()> wakeUpHook_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace kit
