#include <gtest/gtest.h>

#include <fmt/core.h>

#include <atomic>
#include <limits>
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
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> fired;
};

}  // namespace

TEST_F(RunLoopTest, TimersFireInTimeOrderAtTheirOwnTime) {
    auto late = loop.after(3, record("late"));
    auto early = loop.after(1, record("early"));
    auto middle = loop.after(2, record("middle"));
    auto sameTimeAsMiddle = loop.after(2, record("second-at-2"));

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
    reset.reset();
    { auto dropped = loop.after(1, record("dropped")); }
    TimerHandle moved = loop.after(1, record("moved-over"));
    moved = loop.after(5, record("replacement"));

    Clock::advance(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"kept@1"}));
    EXPECT_FALSE(reset.isActive());
}

TEST_F(RunLoopTest, TimerMayCancelItselfOrALaterOneDueAtTheSameTime) {
    TimerHandle repeating;
    int ticks = 0;
    repeating = loop.every(1, [&] {
        if (++ticks == 3) repeating.reset();
    });
    TimerHandle victim;
    auto killer = loop.after(5, [&] { victim.reset(); });
    victim = loop.after(5, record("victim"));

    Clock::advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(fired.empty());
}

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerIntervalInsideOneAdvance) {
    auto ticking = loop.every(1, record("tick"));
    auto between = loop.after(1.5, record("between"));
    Clock::advance(3.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@1", "between@1.5", "tick@2", "tick@3"}));
}

TEST_F(RunLoopTest, AdvanceRunsPostedTasksAndTheTimersTheyStart) {
    TimerHandle started;
    loop.post([&] { started = loop.after(1, record("from-task")); });
    Clock::advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"from-task@1"}));
}

TEST_F(RunLoopTest, DrainRunsWhatIsDueNowButNothingLater) {
    auto now = loop.after(0, record("now"));
    auto later = loop.after(1, record("later"));
    loop.post([&] { loop.post([&] { fired.push_back("nested-task"); }); });
    loop.drain();
    EXPECT_EQ(fired, (std::vector<std::string>{"now@0", "nested-task"}));
}

TEST_F(RunLoopTest, TellsAShellHowLongItMayWait) {
    EXPECT_EQ(loop.secondsUntilNextTimer(), std::numeric_limits<double>::infinity());
    auto timer = loop.after(2, [] {});
    auto cancelled = loop.after(1, [] {});
    cancelled.reset();
    EXPECT_DOUBLE_EQ(loop.secondsUntilNextTimer(), 2);
    loop.post([] {});
    EXPECT_EQ(loop.secondsUntilNextTimer(), 0);
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesTheLoopAndItsShell) {
    std::atomic<int> wakeUps = 0;
    loop.setWakeUpHook([&] { ++wakeUps; });
    bool ran = false;
    std::thread worker([&] { loop.post([&] { ran = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return ran; }, 10));
    worker.join();
    loop.setWakeUpHook(nullptr);
    EXPECT_GE(wakeUps.load(), 1);
}

TEST_F(RunLoopTest, RunReturnsOnStop) {
    loop.post([&] { loop.post([&] { loop.stop(); }); });
    loop.run();
    auto timer = loop.after(1, record("during-run-for"));
    loop.runFor(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"during-run-for@1"}));
}

TEST(RunLoopRealClock, RunUntilGivesUpAfterTheTimeout) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.01));
}
