// A person opens a product from the all-products tab, sees it sell out, watches the countdown run
// down to the winner, and checks the lucky number on the calculation page.
#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using Json = SandboxProcess::Json;

constexpr int kCountdownSeconds = 5;
constexpr const char* kProduct = "104";

// The title of a product's running period as the all-products list shows it.
std::string runningTitle(const SandboxProcess& sandbox, const std::string& productId) {
    for (int page = 1; page < 5; ++page) {
        const Json list =
            sandbox
                .signedGet("PRODUCT_ALL",
                           {{"pt_id", ""}, {"idfa", "i"}, {"routermac", "m"}, {"PIN", std::to_string(page)}},
                           {"pt_id", "PIN", "idfa", "routermac"})
                .json();
        for (const Json& record : list.value("pro", Json::array()))
            if (record.value("p_id", "") == productId) return record.value("title", "");
    }
    return "";
}

// The first dump text that matches `pattern` in full, with its groups.
bool findShown(ClientProcess& client, const std::regex& pattern, std::smatch& match, std::string& holder) {
    for (const Json& shown : client.send("dump").value("texts", Json::array())) {
        holder = shown.get<std::string>();
        if (std::regex_match(holder, match, pattern)) return true;
    }
    return false;
}

TEST(DrawPageRoadTest, aSoldOutPeriodCountsDownToItsWinnerAndItsCalculationAgrees) {
    SandboxProcess sandbox(SandboxProcess::Options{.countdownSeconds = kCountdownSeconds});
    SeenGuideDirectory dataDirectory;
    const std::string title = runningTitle(sandbox, kProduct);
    ASSERT_FALSE(title.empty());

    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("知道了"); })) << client.log();
    client.send("tap 知道了");
    // The notice's card leaves the dump as its fade starts; its backdrop covers the tabs until it ends.
    ASSERT_TRUE(client.waitUntil([&] { return client.send("tab 1").value("ok", false); })) << client.log();
    ASSERT_TRUE(client.waitUntil([&] { return client.send("tap " + title).value("ok", false); })) << client.log();
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("商品详情") && client.shows("立即购买"); })) << client.log();

    // The sandbox sells every remaining share; a pull-down shows the closed period counting down.
    const Json period = sandbox.control("sellout", {{"p_id", kProduct}});
    ASSERT_TRUE(period.value("ok", false)) << period.dump();
    const std::string lucky = period.value("lucky", "");
    // A pull while the page's first load still spins starts nothing new, so pull again as a
    // person would until the page shows the closed period.
    const auto pulledToCountdown = [&] {
        if (client.shows("揭晓倒计时：")) return true;
        client.send("pull");
        return false;
    };
    ASSERT_TRUE(client.waitUntil(pulledToCountdown)) << client.log();
    EXPECT_TRUE(client.shows("获奖账户：???"));

    // Once the countdown reaches zero the page asks again by itself and names the winner.
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("幸运号码:" + lucky); }, kCountdownSeconds + 15))
        << client.log();
    EXPECT_FALSE(client.shows("获奖账户：???"));

    // The calculation page: the rule row's sum, remainder and result follow the formula.
    ASSERT_TRUE(client.send("tap 查看计算详情").value("ok", false));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("1、求和："); })) << client.log();
    std::smatch sum, remainder, result;
    std::string sumText, remainderText, resultText;
    ASSERT_TRUE(findShown(client, std::regex("1、求和：(\\d+)"), sum, sumText));
    ASSERT_TRUE(
        findShown(client, std::regex("%(\\d+)（本商品总需参与人次）= (\\d+)\\(余数\\)"), remainder, remainderText));
    ASSERT_TRUE(findShown(client, std::regex("3、计算结果：(\\d+)\\(余数\\)\\+10000001=(\\d+)"), result, resultText));
    const long long total = std::stoll(sum[1]);
    const long long shares = std::stoll(remainder[1]);
    ASSERT_GT(shares, 0);
    EXPECT_EQ(std::stoll(remainder[2]), total % shares);
    EXPECT_EQ(std::stoll(result[1]), total % shares);
    EXPECT_EQ(result[2].str(), std::to_string(total % shares + 10000001));
    EXPECT_EQ(result[2].str(), lucky);
}

}  // namespace
