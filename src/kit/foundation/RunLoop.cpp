/*
 * Runs the main thread's loop: each round calls the callbacks of readable watched descriptors,
 * runs posted tasks and fires due timers from a queue ordered by due time, then sleeps in ppoll
 * until work arrives. Other threads wake a sleeping loop by writing an eventfd, only while
 * waiting_ says it is in its wait. A shell that waits on its own events is told through a wake-up
 * hook, and a helper thread calls that hook when a watched descriptor becomes readable, then waits
 * for the main thread to service the watches.
 */
#include "kit/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/foundation/Clock.h"
#include "kit/foundation/ScheduledTimer.h"

namespace kit {

namespace {

// The floor for a repeating interval, so that every(0) repeats every millisecond.
constexpr double kShortestInterval = 0.001;

void signal(int eventFd) {
    const uint64_t one = 1;
    while (write(eventFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// Reading an eventfd returns its counter and resets it to zero, so one read clears any number of
// signals.
void consume(int eventFd) {
    uint64_t count = 0;
    while (read(eventFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

// Waits until one of `fds` is readable or `seconds` have passed (forever for infinity).
void waitReadable(std::vector<pollfd>& fds, double seconds) {
    // A timer years away must not overflow the wait's arithmetic: wake daily instead.
    constexpr double kLongestWait = 24 * 3600;
    // e.g. 1.25 seconds gives tv_sec 1 and tv_nsec 250000000; a negative wait clamps to zero and
    // ppoll returns at once.
    timespec timeout{};
    if (!std::isinf(seconds)) {
        double clamped = std::clamp(seconds, 0.0, kLongestWait);
        timeout.tv_sec = static_cast<time_t>(clamped);
        timeout.tv_nsec = static_cast<long>((clamped - static_cast<double>(timeout.tv_sec)) * 1e9);
    }
    ppoll(fds.data(), fds.size(), std::isinf(seconds) ? nullptr : &timeout, nullptr);
}

}  // namespace

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop()
    : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), shellWatcherFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

RunLoop::~RunLoop() {
    stopShellWatcher();
    close(wakeFd_);
    close(shellWatcherFd_);
}

void RunLoop::post(std::function<void()> task) {
    // waiting_ is read under the same lock as the push, and waitForWork checks tasks_ and sets
    // waiting_ under that lock, so a loop about to wait either sees the task or is signalled.
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        waiting = waiting_;
    }
    notifyWork(waiting);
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
    // A zero or negative delay makes the timer due now; timers_ keeps the earliest due time first,
    // and equal due times fire in the order scheduled.
    double due = Clock::now() + (seconds > 0 ? seconds : 0);
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        timers_.emplace(due, timer);
        waiting = waiting_;
    }
    notifyWork(waiting);
    return TimerHandle(timer);
}

void RunLoop::notifyWork(bool waiting) {
    if (waiting) signal(wakeFd_);
    // The hook is called whether or not the loop's own wait was signalled, since a shell driving
    // the loop waits elsewhere.
    callWakeUpHook();
}

void RunLoop::callWakeUpHook() {
    std::lock_guard lock(hookMutex_);
    if (wakeUpHook_) wakeUpHook_();
}

void RunLoop::setWakeUpHook(std::function<void()> hook) {
    bool set = static_cast<bool>(hook);
    {
        std::lock_guard lock(hookMutex_);
        // Assigning under hookMutex_ means a call of the old hook already running finishes before
        // this returns.
        wakeUpHook_ = std::move(hook);
    }
    if (set) {
        startShellWatcher();
    } else {
        stopShellWatcher();
    }
}

void RunLoop::watch(int fd, std::function<void()> ready) {
    {
        std::lock_guard lock(mutex_);
        // Held by shared pointer so that serviceWatches can keep a callback alive while it runs,
        // even if it unwatches itself.
        watches_.push_back({fd, std::make_shared<std::function<void()>>(std::move(ready))});
    }
    signal(shellWatcherFd_);
}

void RunLoop::unwatch(int fd) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(watches_, [fd](const Watch& watch) { return watch.fd == fd; });
    }
    signal(shellWatcherFd_);
}

void RunLoop::serviceWatches() {
    if (watches_.empty()) return;
    std::vector<pollfd> fds;
    for (const auto& watch : watches_) fds.push_back({watch.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 0) > 0) {
        for (const auto& polled : fds) {
            if (!polled.revents) continue;
            // Looked up again: an earlier callback may have unwatched this one.
            auto found = std::find_if(watches_.begin(), watches_.end(),
                                      [&](const Watch& watch) { return watch.fd == polled.fd; });
            if (found == watches_.end()) continue;
            // The copy keeps the callback alive if it unwatches its own descriptor.
            auto ready = found->ready;
            (*ready)();
        }
    }
    // Releases the helper thread, which waits after each hook call until this point, so a
    // descriptor that stays readable does not make it call the hook again and again.
    if (shellWatcher_.joinable()) {
        std::lock_guard lock(mutex_);
        watchesServiced_ = true;
        serviced_.notify_all();
    }
}

void RunLoop::startShellWatcher() {
    if (shellWatcher_.joinable()) return;
    shellWatcherStopping_ = false;
    watchesServiced_ = true;
    shellWatcher_ = std::thread([this] { watchForShell(); });
}

void RunLoop::stopShellWatcher() {
    if (!shellWatcher_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        shellWatcherStopping_ = true;
        serviced_.notify_all();
    }
    signal(shellWatcherFd_);
    shellWatcher_.join();
}

void RunLoop::watchForShell() {
    std::vector<pollfd> fds;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            serviced_.wait(lock, [this] { return watchesServiced_ || shellWatcherStopping_; });
            if (shellWatcherStopping_) return;
            fds.assign(1, {shellWatcherFd_, POLLIN, 0});
            for (const auto& watch : watches_) fds.push_back({watch.fd, POLLIN, 0});
        }
        waitReadable(fds, std::numeric_limits<double>::infinity());
        // The watches changed or the helper is to end: read them again.
        if (fds[0].revents) {
            consume(shellWatcherFd_);
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            // Cleared before the hook is called, so the wait at the top holds until the main
            // thread's next serviceWatches().
            watchesServiced_ = false;
        }
        callWakeUpHook();
    }
}

bool RunLoop::runPostedTasks() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping takes the whole queue at once; tasks posted by these tasks wait for the next
        // call, and the answer tells drain() whether anything ran.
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
    // Under a manual clock the action sees its own due time as now, never earlier than the clock
    // already was.
    if (Clock::isManual()) Clock::setManualTime(std::max(Clock::now(), due));
    // The action runs from a local copy so that it may cancel its own timer while running.
    auto action = std::move(timer->action);
    if (timer->interval > 0) {
        std::lock_guard lock(mutex_);
        // Rescheduled from its due time rather than from now, so a repeating timer does not drift:
        // due at 10.0 with interval 0.5, it is next due at 10.5 even if it fired late.
        timers_.emplace(due + timer->interval, timer);
    } else {
        timer->cancelled = true;
    }
    if (action) action();
    // Put back only if the timer is still live, so a cancel during the action leaves what it
    // captured released.
    if (!timer->cancelled) timer->action = std::move(action);
    return true;
}

void RunLoop::drain() {
    bool worked = true;
    while (worked) {
        serviceWatches();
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
    // Under a manual clock a timer never becomes due by waiting; posted work and watched
    // descriptors end the wait.
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock that post() and stop() take: work that arrives before waiting_ is
        // set is seen here, and work that arrives after it writes wakeFd_.
        if (!tasks_.empty() || stopRequested_) return;
        waiting_ = true;
        for (const auto& watch : watches_) fds.push_back({watch.fd, POLLIN, 0});
    }
    waitReadable(fds, seconds);
    {
        std::lock_guard lock(mutex_);
        waiting_ = false;
    }
    if (fds[0].revents) consume(wakeFd_);
}

void RunLoop::run() {
    while (!stopRequested_) {
        drain();
        if (stopRequested_) break;
        waitForWork(Clock::isManual() ? std::numeric_limits<double>::infinity() : secondsUntilNextTimer());
    }
    // Reset so that a later run() loops again instead of returning at once.
    stopRequested_ = false;
}

void RunLoop::stop() {
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
        waiting = waiting_;
    }
    notifyWork(waiting);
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
    // The deadline is in real time even under a manual clock; a negative timeout counts as zero,
    // so the loop drains once, checks done and returns.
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
    // Timers fire one by one, each with the clock at its own due time and the tasks it posted run
    // before the next; e.g. advancing from 1 to 5 fires timers due at 2 and 3 in that order, then
    // the clock ends at 5.
    runPostedTasks();
    while (fireDueTimer(time)) runPostedTasks();
    Clock::setManualTime(std::max(Clock::now(), time));
    drain();
}

}  // namespace kit
