/*
 * Runs the shop-sandbox binary as a child command and checks how it handles its command line.
 * Every help form must print each flag with its defaults, exit 0 and start no server. Arguments it
 * refuses must exit 2 with the specific problem and the usage text.
 */
#include "support/CommandRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// SHOP_BINARY_DIR is a compile-time path, so the binary that was just built is the one that runs.
CommandRun runSandbox(const std::string& arguments) {
    return runCommand(std::string(SHOP_BINARY_DIR) + "/shop-sandbox " + arguments);
}

TEST(SandboxCommandLineTest, HelpListsEveryFlagWithItsDefaultAndExitsCleanly) {
    // The third form shows that --help still wins after another flag has been parsed, so that flag
    // never starts a server.
    for (const char* asked : {"--help", "-h", "--port 0 --help"}) {
        const CommandRun run = runSandbox(asked);
        EXPECT_EQ(run.status, 0) << asked;
        for (const char* expected : {"--port", "--data", "--seed-data", "--seed", "--countdown", "--bots", "--pictures",
                                     "--help", "(default: 60)", "(default: 1)", "/sandbox/data"})
            EXPECT_NE(run.output.find(expected), std::string::npos) << asked << " lacks " << expected;
        EXPECT_EQ(run.output.find("listening"), std::string::npos) << asked << ": help starts no server";
    }
}

TEST(SandboxCommandLineTest, BadArgumentsAreRefusedWithTheUsage) {
    struct Case {
        const char* arguments;
        const char* problem;
    };
    // Port 70000 lies past 65535, the largest TCP port. It must be refused even though it parses
    // as a number.
    for (const Case& c : {Case{"--bogus", "unknown option --bogus"}, Case{"--data /tmp", "--port is required"},
                          Case{"--port 70000 --data /tmp", "--port needs a number"}}) {
        const CommandRun run = runSandbox(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: shop-sandbox"), std::string::npos) << run.output;
    }
}

}  // namespace
