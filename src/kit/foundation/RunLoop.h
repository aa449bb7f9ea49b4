#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "kit/foundation/TimerHandle.h"

namespace kit {

// The main thread's loop: posted tasks, timers and watched file descriptors. post() may be
// called from any thread; everything else belongs to the main thread. Timers read time from
// Clock, so under a manual clock they fire only when a test calls Clock::advance().
class RunLoop {
public:
    static RunLoop& main();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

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
    // such a shell can wake up; empty by default. While a hook is set, a helper thread also calls
    // it when a watched descriptor becomes readable. Once this returns, the hook it replaced runs
    // on no thread any more (a shell may close what its hook reaches).
    void setWakeUpHook(std::function<void()> hook);

    // Runs `ready` on the main thread, in drain(), whenever `fd` is readable; the loop's own wait
    // (and a shell's, through the hook) includes it. Unwatch before closing the descriptor.
    void watch(int fd, std::function<void()> ready);
    void unwatch(int fd);

private:
    friend class Clock;
    RunLoop();

    struct Watch {
        int fd;
        std::shared_ptr<std::function<void()>> ready;
    };

    TimerHandle schedule(double seconds, double interval, std::function<void()> action);
    bool runPostedTasks();
    // Fires the earliest timer due at or before `time`; false when there is none.
    bool fireDueTimer(double time);
    void waitForWork(double seconds);
    void advanceManualClockTo(double time);
    // Wakes the loop's own wait when `waiting` (taken under the lock), then the shell's hook.
    void notifyWork(bool waiting);
    void callWakeUpHook();
    // Runs the callbacks of watched descriptors that are readable now.
    void serviceWatches();
    // The helper thread of a shell: calls the hook when a watched descriptor becomes readable,
    // then waits until the main thread has serviced it.
    void watchForShell();
    void startShellWatcher();
    void stopShellWatcher();

    std::mutex mutex_;
    int wakeFd_ = -1;             // an eventfd written when work arrives for a loop waiting in poll
    bool waiting_ = false;        // the main thread is in its own wait (under mutex_)
    std::vector<Watch> watches_;  // changed on the main thread under mutex_, read there without it
    std::thread shellWatcher_;
    int shellWatcherFd_ = -1;  // an eventfd that makes the helper read the watches again or end
    bool watchesServiced_ = true;
    bool shellWatcherStopping_ = false;
    std::condition_variable serviced_;
    std::deque<std::function<void()>> tasks_;
    std::multimap<double, std::shared_ptr<ScheduledTimer>> timers_;
    // Held while the hook runs, so that one replaced is not still running.
    std::mutex hookMutex_;
    std::function<void()> wakeUpHook_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace kit
