#include "kit/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "kit/foundation/Clock.h"
#include "kit/foundation/ScheduledTimer.h"

namespace kit {

namespace {

constexpr double kShortestInterval = 0.001;

}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::post(std::function<void()> task) {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        hook = wakeUpHook_;
    }
    notifyWork(hook);
}

TimerHandle RunLoop::after(double seconds, std::function<void()> action) {
    return schedule(seconds, 0, std::move(action));
}

TimerHandle RunLoop::every(double seconds, std::function<void()> action) {
    double interval = std::max(seconds, kShortestInterval);
    return schedule(interval, interval, std::move(action));
}

TimerHandle RunLoop::schedule(double seconds, double interval, std::function<void()> action) {
    auto timer = std::make_shared<ScheduledTimer>();
    timer->action = std::move(action);
    timer->interval = interval;
    double due = Clock::now() + (seconds > 0 ? seconds : 0);
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        timers_.emplace(due, timer);
        hook = wakeUpHook_;
    }
    notifyWork(hook);
    return TimerHandle(timer);
}

void RunLoop::notifyWork(const std::function<void()>& hook) {
    workArrived_.notify_all();
    if (hook) hook();
}

void RunLoop::setWakeUpHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    wakeUpHook_ = std::move(hook);
}

bool RunLoop::runPostedTasks() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return !batch.empty();
}

bool RunLoop::fireDueTimer(double time) {
    std::shared_ptr<ScheduledTimer> timer;
    double due = 0;
    {
        std::lock_guard lock(mutex_);
        while (!timers_.empty() && timers_.begin()->second->cancelled) timers_.erase(timers_.begin());
        if (timers_.empty() || timers_.begin()->first > time) return false;
        due = timers_.begin()->first;
        timer = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
    }
    if (Clock::isManual()) Clock::setManualTime(std::max(Clock::now(), due));
    // The action runs from a local copy so that it may cancel its own timer while running.
    auto action = std::move(timer->action);
    if (timer->interval > 0) {
        std::lock_guard lock(mutex_);
        timers_.emplace(due + timer->interval, timer);
    } else {
        timer->cancelled = true;
    }
    if (action) action();
    if (!timer->cancelled) timer->action = std::move(action);
    return true;
}

void RunLoop::drain() {
    bool worked = true;
    while (worked) {
        worked = runPostedTasks();
        while (fireDueTimer(Clock::now())) {
            worked = true;
            runPostedTasks();
        }
    }
}

double RunLoop::secondsUntilNextTimer() {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) return 0;
    while (!timers_.empty() && timers_.begin()->second->cancelled) timers_.erase(timers_.begin());
    if (timers_.empty()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, timers_.begin()->first - Clock::now());
}

void RunLoop::waitForWork(double seconds) {
    std::unique_lock lock(mutex_);
    // Under a manual clock a timer never becomes due by waiting; only posted work counts.
    auto ready = [this] { return !tasks_.empty() || stopRequested_.load(); };
    if (seconds == std::numeric_limits<double>::infinity()) {
        workArrived_.wait(lock, ready);
    } else {
        // A timer years away must not overflow the wait's clock arithmetic: wake daily instead.
        constexpr double kLongestWait = 24 * 3600;
        workArrived_.wait_for(lock, std::chrono::duration<double>(std::clamp(seconds, 0.0, kLongestWait)), ready);
    }
}

void RunLoop::run() {
    while (!stopRequested_) {
        drain();
        if (stopRequested_) break;
        waitForWork(Clock::isManual() ? std::numeric_limits<double>::infinity() : secondsUntilNextTimer());
    }
    stopRequested_ = false;
}

void RunLoop::stop() {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        hook = wakeUpHook_;
    }
    notifyWork(hook);
}

void RunLoop::runFor(double seconds) {
    if (Clock::isManual()) {
        Clock::advance(seconds);
        return;
    }
    runUntil([] { return false; }, seconds);
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeout) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() +
                    std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(std::max(0.0, timeout)));
    while (true) {
        drain();
        if (done()) return true;
        double left = std::chrono::duration<double>(deadline - clock::now()).count();
        if (left <= 0) return false;
        double nextTimer = Clock::isManual() ? left : secondsUntilNextTimer();
        waitForWork(std::min(left, nextTimer));
    }
}

void RunLoop::advanceManualClockTo(double time) {
    runPostedTasks();
    while (fireDueTimer(time)) runPostedTasks();
    Clock::setManualTime(std::max(Clock::now(), time));
    drain();
}

}  // namespace kit
