/*
 * Tests the shared RunLoop. Fixture tests run on the manual clock from ManualClockTest, where
 * Clock::advance fires each due timer at its own time, in due order, and also runs posted tasks.
 * The tests cover timer order and cancellation through TimerHandle, repeating timers, drain, and
 * the wait a shell may take. They also cover the wake-up hook called when another thread posts and
 * the stop and run calls. The RunLoopRealClock and RunLoopWatch tests use no fixture. The
 * RunLoopWatch tests use an eventfd to check that a watched readable descriptor ends the loop's
 * wait or wakes a shell's own wait.
 */
#include <gtest/gtest.h>

#include <fmt/core.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "support/ManualClockTest.h"

using kit::Clock;
using kit::RunLoop;
using kit::TimerHandle;

namespace {

class RunLoopTest : public ManualClockTest {
protected:
    // Records which timer fired and how far past the start the clock stood.
    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back(fmt::format("{}@{:g}", name, Clock::now() - kStart)); };
    }
    // Every test shares the one main loop. Tests that set a wake-up hook or watch a descriptor
    // clear it again before they end.
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> fired;
};

}  // namespace

TEST_F(RunLoopTest, TimersFireInTimeOrderAtTheirOwnTime) {
    auto late = loop.after(3, record("late"));
    auto early = loop.after(1, record("early"));
    auto middle = loop.after(2, record("middle"));
    // This timer is due at the same time as middle but was started after it. It is expected to
    // fire second, so ties keep the order in which the timers were started.
    auto sameTimeAsMiddle = loop.after(2, record("second-at-2"));

    // The advance fires the three timers due by 2. Each one sees the clock at its own due time,
    // and the clock is left at 2.5, not at the last timer.
    Clock::advance(2.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"early@1", "middle@2", "second-at-2@2"}));
    EXPECT_DOUBLE_EQ(Clock::now(), kStart + 2.5);
    EXPECT_TRUE(late.isActive());
    EXPECT_FALSE(early.isActive());

    Clock::advance(1);
    EXPECT_EQ(fired.back(), "late@3");
}

TEST_F(RunLoopTest, CancelledTimersNeverFire) {
    auto kept = loop.after(1, record("kept"));
    auto reset = loop.after(1, record("reset"));
    // reset cancels the timer. The block below lets a handle go out of scope, and that cancels its
    // timer too, since "dropped" never fires.
    reset.reset();
    { auto dropped = loop.after(1, record("dropped")); }
    TimerHandle moved = loop.after(1, record("moved-over"));
    // Assigning over a handle cancels the timer it held. The replacement is due at 5, beyond the
    // 2-second advance, so only "kept" fires.
    moved = loop.after(5, record("replacement"));

    Clock::advance(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"kept@1"}));
    EXPECT_FALSE(reset.isActive());
}

TEST_F(RunLoopTest, TimerMayCancelItselfOrALaterOneDueAtTheSameTime) {
    TimerHandle repeating;
    int ticks = 0;
    repeating = loop.every(1, [&] {
        // The repeating timer resets its own handle from inside its callback on the third tick.
        // After that it must not fire again, although the advance runs to 10.
        if (++ticks == 3) repeating.reset();
    });
    TimerHandle victim;
    // killer is started before victim and both are due at 5, so killer runs first. Its reset must
    // stop victim even though victim is already due in the same advance.
    auto killer = loop.after(5, [&] { victim.reset(); });
    victim = loop.after(5, record("victim"));

    Clock::advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(fired.empty());
}

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerIntervalInsideOneAdvance) {
    auto ticking = loop.every(1, record("tick"));
    auto between = loop.after(1.5, record("between"));
    // One advance of 3.2 interleaves the timers. The repeating timer fires once each at 1, 2 and
    // 3, never bunched together, and the one-shot at 1.5 fires between its first two firings.
    Clock::advance(3.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@1", "between@1.5", "tick@2", "tick@3"}));
}

TEST_F(RunLoopTest, AdvanceRunsPostedTasksAndTheTimersTheyStart) {
    TimerHandle started;
    // The task runs at the start of the advance, so its 1-second timer is due at 1 and still falls
    // inside the same advance.
    loop.post([&] { started = loop.after(1, record("from-task")); });
    Clock::advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"from-task@1"}));
}

TEST_F(RunLoopTest, DrainRunsWhatIsDueNowButNothingLater) {
    auto now = loop.after(0, record("now"));
    auto later = loop.after(1, record("later"));
    loop.post([&] { loop.post([&] { fired.push_back("nested-task"); }); });
    // drain runs the timer due at 0 and the posted task, including the task that task posts. It
    // leaves the timer due at 1 pending.
    loop.drain();
    EXPECT_EQ(fired, (std::vector<std::string>{"now@0", "nested-task"}));
}

TEST_F(RunLoopTest, TellsAShellHowLongItMayWait) {
    // With no timers and no tasks, the shell may wait indefinitely.
    EXPECT_EQ(loop.secondsUntilNextTimer(), std::numeric_limits<double>::infinity());
    auto timer = loop.after(2, [] {});
    auto cancelled = loop.after(1, [] {});
    cancelled.reset();
    // The cancelled 1-second timer is not counted, so the next wait is for the 2-second one.
    EXPECT_DOUBLE_EQ(loop.secondsUntilNextTimer(), 2);
    loop.post([] {});
    // A pending task means the shell must not wait at all.
    EXPECT_EQ(loop.secondsUntilNextTimer(), 0);
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesTheLoopAndItsShell) {
    std::atomic<int> wakeUps = 0;
    // The hook counts the calls made when the worker thread posts. runUntil keeps running the loop
    // until `ran` is true, or until 10 seconds pass.
    loop.setWakeUpHook([&] { ++wakeUps; });
    bool ran = false;
    std::thread worker([&] { loop.post([&] { ran = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return ran; }, 10));
    worker.join();
    loop.setWakeUpHook(nullptr);
    EXPECT_GE(wakeUps.load(), 1);
}

TEST_F(RunLoopTest, AHookTakenAwayRunsOnNoThreadAnyMore) {
    // A shell takes its hook away before it closes what the hook reaches: a post from another
    // thread that is inside the hook at that moment has to be out of it first.
    std::mutex mutex;
    // The hook marks `inside` as true, sleeps 200 ms, then clears it. This holds a post on the
    // other thread inside the hook long enough for the test to take the hook away mid-call.
    std::condition_variable entered;
    bool inside = false;
    loop.setWakeUpHook([&] {
        {
            std::lock_guard lock(mutex);
            inside = true;
        }
        entered.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard lock(mutex);
        inside = false;
    });
    std::thread poster([&] { loop.post([] {}); });
    {
        std::unique_lock lock(mutex);
        // The test waits until the poster thread is really inside the hook before removing it.
        entered.wait(lock, [&] { return inside; });
    }
    // `inside` must already be false once this returns, so removing the hook waits for a call in
    // progress on another thread to leave it.
    loop.setWakeUpHook(nullptr);
    {
        std::lock_guard lock(mutex);
        EXPECT_FALSE(inside);
    }
    poster.join();
    // drain runs the empty task the poster left on the shared loop.
    loop.drain();
}

TEST_F(RunLoopTest, RunReturnsOnStop) {
    // stop is called from a task that another task posted, so run returns only after both tasks
    // have run.
    loop.post([&] { loop.post([&] { loop.stop(); }); });
    loop.run();
    auto timer = loop.after(1, record("during-run-for"));
    // On the manual clock, runFor(1) reaches the timer due at 1, which the fired list shows at its
    // due time.
    loop.runFor(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"during-run-for@1"}));
}

TEST(RunLoopRealClock, RunUntilGivesUpAfterTheTimeout) {
    // On the real clock, the predicate never holds, so runUntil returns false after the 10 ms
    // timeout.
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.01));
}

namespace {

// An eventfd that a test makes readable, and how often a run loop watching it has read it.
class Readable {
public:
    // The eventfd counter starts at 0, so the descriptor is not readable yet. Because the
    // descriptor is nonblocking, a read on an empty counter returns at once instead of blocking.
    Readable() : fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Readable() { close(fd); }
    void signal() const {
        // Writing the 8-byte value 1 adds it to the counter and makes the descriptor readable.
        const uint64_t one = 1;
        EXPECT_EQ(write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    }
    void consume() const {
        // An eventfd read without the semaphore flag returns the whole counter and resets it to 0.
        // The descriptor then stays unreadable until the next signal.
        uint64_t count = 0;
        EXPECT_EQ(read(fd, &count, sizeof count), static_cast<ssize_t>(sizeof count));
    }
    // Has `loop` watch the descriptor: each time it is readable, read it and count.
    void watchOn(RunLoop& loop) {
        loop.watch(fd, [this] {
            // Reading inside the handler clears the counter, so each signal is counted once.
            consume();
            ++serviced;
        });
    }
    const int fd;
    int serviced = 0;
};

}  // namespace

TEST(RunLoopWatch, TheLoopsOwnWaitEndsWhenAWatchedDescriptorIsReadable) {
    RunLoop& loop = RunLoop::main();
    Readable readable;
    readable.watchOn(loop);
    std::thread other([&] {
        // The 20 ms delay lets the loop already be waiting when the descriptor becomes readable.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        readable.signal();
    });
    EXPECT_TRUE(loop.runUntil([&] { return readable.serviced == 1; }, 10));
    other.join();
    // After unwatch, a fresh signal and a drain must leave serviced at 1. The counter is left at 1
    // and the descriptor is closed with it.
    loop.unwatch(readable.fd);
    readable.signal();
    loop.drain();
    EXPECT_EQ(readable.serviced, 1) << "an unwatched descriptor is left alone";
}

TEST(RunLoopWatch, AShellWaitingOnItsOwnEventsIsWokenForAWatchedDescriptor) {
    RunLoop& loop = RunLoop::main();
    Readable readable;
    readable.watchOn(loop);
    // The shell's own wait, as a window's event queue would be.
    std::mutex mutex;
    std::condition_variable wakeUp;
    int wakeUps = 0;
    // The hook stands in for the shell's wake-up and only notifies the condition variable. The
    // handler itself runs later, in drain on this thread.
    loop.setWakeUpHook([&] {
        std::lock_guard lock(mutex);
        ++wakeUps;
        wakeUp.notify_all();
    });
    auto shellWaitsForAWakeUp = [&] {
        std::unique_lock lock(mutex);
        bool woken = wakeUp.wait_for(lock, std::chrono::seconds(10), [&] { return wakeUps > 0; });
        // The count is reset so that the next round waits for a new wake-up and not this one.
        wakeUps = 0;
        return woken;
    };
    for (int round = 1; round <= 2; ++round) {
        std::thread other([&] { readable.signal(); });
        EXPECT_TRUE(shellWaitsForAWakeUp()) << "round " << round;
        other.join();
        // drain runs the watch handler here, so serviced equals the number of rounds done. The
        // second round shows the watch still wakes the shell after one service.
        loop.drain();
        EXPECT_EQ(readable.serviced, round);
    }
    loop.setWakeUpHook(nullptr);
    loop.unwatch(readable.fd);
}
