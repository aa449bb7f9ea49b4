#pragma once

#include <gtest/gtest.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"

// A test on the manual clock, starting from an empty main run loop.
class ManualClockTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000;

    void SetUp() override {
        kit::Clock::useManual(kStart);
        kit::RunLoop::main().drain();
    }
    void TearDown() override {
        kit::RunLoop::main().drain();
        kit::Clock::useReal();
    }
};
