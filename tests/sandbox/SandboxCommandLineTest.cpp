#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

Outcome runSandbox(const std::string& arguments) {
    const std::string command = std::string(SHOP_BINARY_DIR) + "/shop-sandbox " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SandboxCommandLineTest, HelpListsEveryFlagWithItsDefaultAndExitsCleanly) {
    for (const char* asked : {"--help", "-h", "--port 0 --help"}) {
        const Outcome run = runSandbox(asked);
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
    for (const Case& c : {Case{"--bogus", "unknown option --bogus"}, Case{"--data /tmp", "--port is required"},
                          Case{"--port 70000 --data /tmp", "--port needs a number"}}) {
        const Outcome run = runSandbox(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: shop-sandbox"), std::string::npos) << run.output;
    }
}

}  // namespace
