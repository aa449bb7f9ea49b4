/*
 * Checks that FirstLoadIndicator spins only between the first request sent and the first answer,
 * and stays still for later refreshes.
 */
#include "ui/FirstLoadIndicator.h"

#include "support/ManualClockTest.h"

#include <gtest/gtest.h>

namespace {

class FirstLoadIndicatorTest : public ManualClockTest {};

}  // namespace

TEST_F(FirstLoadIndicatorTest, SpinsOnlyUntilTheFirstAnswer) {
    auto screen = kit::View::create({0, 0, 320, 480});
    FirstLoadIndicator loading;
    loading.addTo(*screen);
    EXPECT_EQ(loading.view()->superview(), screen);
    EXPECT_FALSE(loading.view()->isAnimating());

    // Two requests before any answer still need only one answer to stop the spinning.
    loading.requestSent();
    loading.requestSent();
    EXPECT_TRUE(loading.view()->isAnimating());
    // answerArrived() is true only for the first answer.
    EXPECT_TRUE(loading.answerArrived());
    EXPECT_FALSE(loading.view()->isAnimating());
    EXPECT_TRUE(loading.hasAnswer());

    // A later refresh shows no indicator, and its answer is not a first one.
    loading.requestSent();
    EXPECT_FALSE(loading.view()->isAnimating());
    EXPECT_FALSE(loading.answerArrived());
}
