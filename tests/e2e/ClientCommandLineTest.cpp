/*
 * Runs the client program outside the sandbox. Its `--help` output must name every flag along with
 * the data folder and API host that the environment produces. Its automation console must refuse
 * an overlong line and keep serving commands.
 */
#include "support/ClientProcess.h"
#include "support/CommandRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the client program with `environment` ("NAME=value ...") and `arguments`.
CommandRun runClient(const std::string& environment, const std::string& arguments) {
    // `env` sets or unsets the variables for this one run. The strings are joined unquoted, so
    // each value must be free of spaces.
    return runCommand("env " + environment + " " + ClientProcess::program().string() + " " + arguments);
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
        const CommandRun run = runClient(c.environment, "--help");
        EXPECT_EQ(run.status, 0) << c.environment;
        for (const char* expected : {"--api-host", "--data-dir", "--screen", "--photo-dir", "--headless",
                                     "--automation", "--help", c.dataFolder, c.apiHost})
            EXPECT_NE(run.output.find(expected), std::string::npos) << c.environment << " lacks " << expected;
    }
}

TEST(ClientCommandLineTest, TheConsoleRefusesAnOverlongLineAndTheClientGoesOn) {
    // Nothing listens on port 9, so only the console is exercised.
    ClientProcess client("http://127.0.0.1:9");  // no shop: the console alone
    // Three megabytes of a three-byte character: read in pieces that cut characters.
    std::string line = "type ";
    // 1 << 20 copies of a three-byte character make about 3 MiB.
    for (int i = 0; i < 1 << 20; ++i) line += "全";
    const auto refused = client.send(line);
    // The default of true means an answer with no `ok` field also fails.
    EXPECT_EQ(refused.value("ok", true), false) << refused.dump();
    // A following command must still be answered, and the client must exit with status 0.
    EXPECT_EQ(client.send("dump").value("ok", false), true) << client.log();
    EXPECT_EQ(client.stop(), 0);
}

}  // namespace
