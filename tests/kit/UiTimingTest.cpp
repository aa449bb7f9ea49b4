/*
 * Drives UI timing from a manual clock: view animations and keyframe scaling, the countdown text
 * format, and countdown labels that run against an end time. Every test advances the clock
 * explicitly, so each value checked is the one at a known moment. The animation tests check that
 * the model value changes at once while the presentation value moves over time, and that a
 * completion runs exactly once or not at all. The countdown tests cover its format for extreme
 * inputs, restart, reset, the label going away and ticking only while in a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/ui/Animator.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/Window.h"
#include "support/ManualClockTest.h"

using namespace kit;

using AnimationTest = ManualClockTest;

TEST_F(AnimationTest, FinalValueAtOnceProgressOnScreenCompletionOnceAtTheEnd) {
    auto view = View::create({0, 0, 100, 100});
    int completions = 0;
    View::animate(
        1.0,
        [&] {
            view->setFrame({100, 0, 50, 50});
            view->setAlpha(0);
        },
        [&] { ++completions; });
    // The model frame takes its final value as soon as the block returns; only the presentation
    // frame moves over time.
    EXPECT_EQ(view->frame(), (Rect{100, 0, 50, 50}));
    EXPECT_TRUE(Animator::isAnimating());
    Clock::advance(0.5);
    EXPECT_DOUBLE_EQ(view->presentationFrame().x, 50);  // half-way (eased curves meet at the middle)
    EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.5);
    EXPECT_EQ(completions, 0);
    // 0.5 + 0.51 passes the one-second end, so the completion runs and the presentation frame
    // meets the model frame.
    Clock::advance(0.51);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->presentationFrame(), view->frame());
    EXPECT_FALSE(view->isAnimating());
    // Later ticks do not run the completion again.
    Clock::advance(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, CompletionNeverRunsOnceItsViewIsGone) {
    int completions = 0;
    {
        auto flying = View::create({0, 0, 60, 60});
        View::animate(
            1.0,
            [&] {
                flying->setFrame({200, 600, 50, 50});
            },
            [&] { ++completions; });
    }
    Clock::advance(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(AnimationTest, AnimationThatChangesNothingStillCompletesAtItsEnd) {
    int completions = 0;
    View::animate(
        0.3, [] {}, [&] { ++completions; });
    // An animation that changes nothing still lasts its 0.3 seconds: nothing at 0.29, the
    // completion by 0.31.
    Clock::advance(0.29);
    EXPECT_EQ(completions, 0);
    Clock::advance(0.02);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationTest, KeyframeScaleGoesThroughTheFramesAndLeavesTheTransform) {
    auto box = View::create({0, 0, 200, 20});
    int completions = 0;
    // Four frames over 0.5 seconds make three intervals of 0.5/3 each; the first frame holds at
    // the start.
    box->animateKeyframeScale(0.5, {0.1, 1.2, 0.9, 1.0}, [&] { ++completions; });
    EXPECT_DOUBLE_EQ(box->presentationTransform().a, 0.1);
    Clock::advance(0.5 / 3);
    EXPECT_NEAR(box->presentationTransform().a, 1.2, 1e-5);  // the clock counts from 1970 in doubles
    // 0.5/3 + 0.5 is past the end, so the transform returns to identity in both model and
    // presentation.
    Clock::advance(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(box->presentationTransform().isIdentity());
    EXPECT_TRUE(box->transform().isIdentity());
}

using CountdownTest = ManualClockTest;

TEST(CountdownFormat, MinutesSecondsAndHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Minutes:seconds and hundredths; 3725.5 is 62 minutes, 5 seconds and 50 hundredths. Negatives
    // and NaN show zero, and any value past the longest countdown shows 144000 minutes.
    const Case cases[] = {
        {3725.5, "62:05 50"},  // minutes keep counting past an hour
        {59.99, "00:59 99"},
        {60, "01:00 00"},
        {0.014, "00:00 01"},
        {0, "00:00 00"},
        {-3, "00:00 00"},
        {6000, "100:00 00"},
        // Far ends (a 20-digit server time) show as the longest countdown, never overflowed.
        {9.2e18, "144000:00 00"},
        {1e308, "144000:00 00"},
        {INFINITY, "144000:00 00"},
        {NAN, "00:00 00"},
    };
    for (auto& c : cases) EXPECT_EQ(CountdownLabel::format(c.seconds), c.text) << c.seconds;
}

TEST_F(CountdownTest, ShowsTheTimeLeftToAnAbsoluteEndAndEndsOnce) {
    auto window = Window::create();
    auto label = CountdownLabel::create();
    window->addSubview(label);
    int ends = 0;
    // The end is absolute: kStart + 3725.5 is 3725.5 seconds from now, as the text read straight
    // after shows.
    label->start(kStart + 3725.5, [&] { ++ends; });
    EXPECT_EQ(label->text(), "62:05 50");
    Clock::advance(3725);
    EXPECT_EQ(label->text().substr(0, 5), "00:00");
    EXPECT_EQ(ends, 0);
    // 0.6 more passes the 0.5 seconds left, so the end runs once and counting stops.
    Clock::advance(0.6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text(), "00:00 00");
    EXPECT_FALSE(label->isCounting());
    Clock::advance(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text(), "00:00 00");  // not started over
}

TEST_F(CountdownTest, EndFarAwayCountsFromTheLongestCountdown) {
    auto window = Window::create();
    auto label = CountdownLabel::create();
    window->addSubview(label);
    int ends = 0;
    // An end far past the cap counts from the longest countdown, so 60 seconds later the text
    // reads 143999 minutes, not something derived from the far end.
    label->start(static_cast<double>(INT64_MAX), [&] { ++ends; });
    EXPECT_EQ(label->text(), "144000:00 00");
    Clock::advance(60);
    EXPECT_EQ(label->text(), "143999:00 00");
    EXPECT_NEAR(label->remaining(), CountdownLabel::longestCountdown - 60, 1e-3);
    EXPECT_EQ(ends, 0);
}

TEST_F(CountdownTest, RestartReplacesTheEarlierEndAndResetCancelsIt) {
    auto label = CountdownLabel::create();
    std::vector<std::string> ends;
    label->startWithSeconds(5, [&] { ends.push_back("first"); });
    // A second start drops the first end, which would have run at 5 seconds and must not run at
    // all.
    label->startWithSeconds(10, [&] { ends.push_back("second"); });
    Clock::advance(6);
    EXPECT_TRUE(ends.empty());
    Clock::advance(5);
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
    label->startWithSeconds(5, [&] { ends.push_back("third"); });
    // Reset drops the pending third end, so only "second" is ever recorded.
    label->reset();
    Clock::advance(10);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(CountdownTest, NothingFiresOnceTheLabelIsGone) {
    int ends = 0;
    {
        // The label is destroyed at the end of this scope, before its one second is up.
        auto label = CountdownLabel::create();
        label->startWithSeconds(1, [&] { ++ends; });
    }
    Clock::advance(2);
    EXPECT_EQ(ends, 0);
}

TEST_F(CountdownTest, TicksOnlyInAWindowButEndsEitherWay) {
    auto window = Window::create();
    auto label = CountdownLabel::create();
    window->addSubview(label);
    int ends = 0;
    label->startWithSeconds(2, [&] { ++ends; });
    Clock::advance(0.5);
    EXPECT_NE(label->text(), "00:02 00");
    // Out of a window the label stops updating its text, but its end stays set.
    label->removeFromSuperview();
    std::string shown = label->text();
    Clock::advance(0.5);
    EXPECT_EQ(label->text(), shown);  // off screen: no ticking
    window->addSubview(label);
    // On return it shows the time left at once: 2 - 0.5 - 0.5 is one second.
    EXPECT_EQ(label->text(), "00:01 00");  // back on screen: the time left at once
    label->removeFromSuperview();
    // The end runs even though the label is off screen at that moment.
    Clock::advance(2);
    EXPECT_EQ(ends, 1);
}
