#pragma once

#include "support/SandboxProcess.h"

#include <gtest/gtest.h>

#include <memory>

// A suite sharing one sandbox shop, started before its first test and stopped after its last;
// every test starts from the seed. A suite that wants other options starts the sandbox from its
// own SetUpTestSuite with start(options).
class SandboxSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { start({}); }
    static void TearDownTestSuite() { sandbox_.reset(); }
    void SetUp() override { ASSERT_EQ(shop().control("reset").value("ok", false), true); }

    static void start(const SandboxProcess::Options& options) { sandbox_ = std::make_unique<SandboxProcess>(options); }
    static SandboxProcess& shop() { return *sandbox_; }

private:
    static inline std::unique_ptr<SandboxProcess> sandbox_;
};
