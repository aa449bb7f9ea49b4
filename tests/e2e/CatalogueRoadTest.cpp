#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using Json = SandboxProcess::Json;
using ShopRoads::homeAnswer;

// What the sandbox answers an endpoint right now (signed like the client does).
Json answerOf(const SandboxProcess& sandbox, const std::string& endpoint,
              std::vector<std::pair<std::string, std::string>> query, const std::vector<std::string>& signedKeys) {
    return sandbox.signedGet(endpoint, query, signedKeys).json();
}

// The tabs load once the day's cipher is there (the home list is its first signed request); the
// sandbox's notice is read and closed as a person would.
void waitForStartUp(const SandboxProcess& sandbox, ClientProcess& client) {
    ASSERT_TRUE(client.waitUntil([&] {
        return !sandbox.receivedRequests("PRODUCT_INDEX").empty() && client.shows("知道了");
    })) << client.log();
    ASSERT_TRUE(client.send("tap 知道了").value("ok", false));
    client.send("wait 0.5");
}

bool snapshotWritten(ClientProcess& client, const std::string& name) {
    const auto file = client.dataDirectory() / name;
    return client.send("snapshot " + file.string()).value("ok", false) && std::filesystem::file_size(file) > 0;
}

TEST(CatalogueRoadTest, HomeShowsTheSandboxAnnouncementsAndTheWinnerOnceItsCountdownEnds) {
    SandboxProcess sandbox(SandboxProcess::Options{.countdownSeconds = 10});
    const Json hot = homeAnswer(sandbox).value("recommend", Json::array());
    ASSERT_FALSE(hot.empty());
    const std::string soldOutId = hot[0].value("p_id", "");
    ASSERT_TRUE(sandbox.control("sellout", {{"p_id", soldOutId}}).value("ok", false));
    const Json counting = homeAnswer(sandbox)["news"][0];
    ASSERT_EQ(counting.value("p_id", ""), soldOutId);

    SeenGuideDirectory dataDirectory;
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_TRUE(client.waitUntil([&] { return client.shows(counting.value("title", "")); })) << client.log();
    EXPECT_TRUE(snapshotWritten(client, "home.png"));

    // When the countdown ends the home screen asks again and names the winner the sandbox drew.
    std::string winner;
    ASSERT_TRUE(client.waitUntil([&] {
        winner = homeAnswer(sandbox)["news"][0].value("announce_name", "");
        return !winner.empty();
    }));
    EXPECT_TRUE(client.waitUntil([&] { return client.shows("恭喜 " + winner + " 获得"); })) << client.log();
    EXPECT_FALSE(client.shows("(null)"));
}

TEST(CatalogueRoadTest, QuittingWhileAnAnnouncementCountsDownEndsCleanly) {
    SandboxProcess sandbox(SandboxProcess::Options{.countdownSeconds = 600});
    const std::string soldOutId = homeAnswer(sandbox).value("recommend", Json::array())[0].value("p_id", "");
    ASSERT_TRUE(sandbox.control("sellout", {{"p_id", soldOutId}}).value("ok", false));
    const std::string title = homeAnswer(sandbox)["news"][0].value("title", "");

    SeenGuideDirectory dataDirectory;
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_TRUE(client.waitUntil([&] { return client.shows(title); })) << client.log();
    // The tile's countdown is on the shared tick timer as the window goes with the program.
    EXPECT_EQ(client.stop(), 0) << client.log();
}

TEST(CatalogueRoadTest, HomeAnswerOverTheSizeLimitFailsOnceToThePlaceholderAndTheNextLoadShowsTheShop) {
    SandboxProcess sandbox;
    // The shop's own home answer, good in all but its size: white space takes it past 4 MiB.
    const Json home = homeAnswer(sandbox);
    const std::string newsTitle = home["news"][0].value("title", "");
    ASSERT_TRUE(sandbox
                    .control("fault", {{"endpoint", "PRODUCT_INDEX"},
                                       {"body", home.dump()},
                                       {"content_type", "application/json"},
                                       {"pad_to", 4'400'000},
                                       {"times", -1}})
                    .value("ok", false));
    sandbox.control("requests");  // the test's own home request above is not the client's

    SeenGuideDirectory dataDirectory;
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    auto placeholderShown = [&] {
        return client.send("dump").value("tree", "").find("image=zanwujilu #placeholder") != std::string::npos;
    };
    ASSERT_TRUE(client.waitUntil(placeholderShown)) << client.log();
    client.send("wait 3");
    EXPECT_EQ(sandbox.receivedRequests("PRODUCT_INDEX").size(), 1u);
    EXPECT_FALSE(client.shows(newsTitle));
    EXPECT_TRUE(sandbox.controlGet("debug").value("reports", Json::array()).empty()) << "a size is no report";
    const std::string log = client.log();
    EXPECT_NE(log.find("发生错误！the answer is larger than 4194304 bytes"), std::string::npos) << log;
    EXPECT_LT(log.size(), 4096u) << "no answer in the log";

    // Coming back to the home tab asks again, and an answer within the limit fills it.
    sandbox.control("fault", {{"endpoint", "PRODUCT_INDEX"}});
    if (client.shows("知道了")) client.send("tap 知道了");  // the shop's notice, as a person closes it
    for (const char* step : {"wait 0.5", "tab 1", "wait 0.5", "tab 0"})
        ASSERT_TRUE(client.send(step).value("ok", false)) << step;
    EXPECT_TRUE(client.waitUntil([&] { return client.shows(newsTitle); })) << client.send("dump").dump();
    EXPECT_EQ(sandbox.receivedRequests("PRODUCT_INDEX").size(), 2u);
}

// A client of the sandbox's shop as seeded, past its start-up notice.
class CatalogueTabsRoadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(waitForStartUp(sandbox, client)); }

    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
};

TEST_F(CatalogueTabsRoadTest, AllProductsSwitchesCategoryAndPagesUp) {
    ASSERT_TRUE(client.send("tab 1").value("ok", false));
    ASSERT_TRUE(client.waitUntil([&] {
        return !sandbox.receivedRequests("PRODUCT_ALL").empty() && client.shows("手机数码");
    })) << client.log();
    const Json all = answerOf(sandbox, "PRODUCT_ALL", {{"pt_id", ""}, {"idfa", "i"}, {"routermac", "m"}, {"PIN", "1"}},
                              {"pt_id", "PIN", "idfa", "routermac"});
    ASSERT_FALSE(all.value("pro", Json::array()).empty());
    EXPECT_TRUE(client.shows(all["pro"][0].value("title", "")));
    EXPECT_TRUE(snapshotWritten(client, "all.png"));

    // Pull up twice: the second page, then an empty third page. The list ignores touches while a
    // page is loading, so a pull is repeated until the sandbox sees it.
    for (const char* page : {"2", "3"}) {
        EXPECT_TRUE(client.waitUntil([&] {
            for (const Json& request : sandbox.receivedRequests("PRODUCT_ALL"))
                if (request.value("params", Json::object()).value("PIN", "") == page) return true;
            client.send("scroll 0 3000");
            return false;
        })) << page;
    }

    ASSERT_TRUE(client.waitUntil([&] { return client.send("tap 手机数码").value("ok", false); }));
    ASSERT_TRUE(client.waitUntil([&] {
        for (const Json& request : sandbox.receivedRequests("PRODUCT_ALL"))
            if (request.value("params", Json::object()).value("pt_id", "") == "1") return true;
        return false;
    })) << sandbox.receivedRequests("PRODUCT_ALL").dump();
}

TEST_F(CatalogueTabsRoadTest, LatestAnnouncedShowsTheDrawnPeriods) {
    ASSERT_TRUE(client.send("tab 2").value("ok", false));
    const Json announced =
        answerOf(sandbox, "PRODUCT_NEWANNOUNCE", {{"u_id", ""}, {"idfa", "i"}, {"routermac", "m"}, {"PIN", "1"}},
                 {"u_id", "PIN", "idfa", "routermac"});
    ASSERT_TRUE(announced.is_array() && !announced.empty()) << announced.dump();
    ASSERT_TRUE(client.waitUntil([&] { return client.shows(announced[0].value("announce_no", "?")); })) << client.log();
    EXPECT_TRUE(client.shows("最新揭晓"));
    EXPECT_TRUE(client.shows("幸运号码："));
    EXPECT_TRUE(snapshotWritten(client, "announced.png"));
}

}  // namespace
