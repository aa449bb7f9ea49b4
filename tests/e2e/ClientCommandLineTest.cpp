#include "support/ClientProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the client program with `environment` ("NAME=value ...") and `arguments`.
Outcome runClient(const std::string& environment, const std::string& arguments) {
    const std::string command =
        "env " + environment + " " + ClientProcess::program().string() + " " + arguments + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ClientCommandLineTest, HelpNamesEveryFlagWithTheDataFolderAndApiHostInForce) {
    struct Case {
        const char* environment;
        const char* dataFolder;
        const char* apiHost;
    };
    const Case cases[] = {
        {"-u XDG_DATA_HOME -u SHOP_API_HOST HOME=/home/new-user", "/home/new-user/.local/share/shop-client",
         "http://127.0.0.1:8080"},
        {"XDG_DATA_HOME=/srv/data SHOP_API_HOST=shop.example:8081", "/srv/data/shop-client",
         "http://shop.example:8081"},
    };
    for (const Case& c : cases) {
        const Outcome run = runClient(c.environment, "--help");
        EXPECT_EQ(run.status, 0) << c.environment;
        for (const char* expected : {"--api-host", "--data-dir", "--screen", "--photo-dir", "--headless",
                                     "--automation", "--help", c.dataFolder, c.apiHost})
            EXPECT_NE(run.output.find(expected), std::string::npos) << c.environment << " lacks " << expected;
    }
}

}  // namespace
