// Frozen coins as a person meets them, through the automation console: shares of a
// no-win-no-charge product paid with coins, the period won by someone else, then the refund
// frozen beside the coins in the user centre and listed by that row.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13800000001";  // 1000 coins

// Whether a text on screen is exactly `text`.
bool showsExactly(ClientProcess& client, const std::string& text) {
    const Json texts = client.send("dump").value("texts", Json::array());
    return std::find(texts.begin(), texts.end(), Json(text)) != texts.end();
}

// A product the home screen offers both among its hot products and as no-win-no-charge.
Json hotFreeProduct(const SandboxProcess& sandbox) {
    const Json home = homeAnswer(sandbox);
    for (const Json& hot : home.value("recommend", Json::array()))
        for (const Json& free : home.value("bizhong", Json::array()))
            if (hot.value("p_id", "") == free.value("p_id", "")) return hot;
    return Json();
}

TEST(FrozenCoinsRoadTest, RefundOfALostNoWinNoChargePurchaseShowsFrozenAndListed) {
    SandboxProcess sandbox;
    const Json product = hotFreeProduct(sandbox);
    ASSERT_TRUE(product.is_object()) << homeAnswer(sandbox).dump();
    const std::string pid = product.value("p_id", "");
    // A fresh period, so that the cart's shares leave some for another buyer.
    ASSERT_EQ(sandbox.control("sellout", {{"p_id", pid}}).value("ok", false), true);

    SeenGuideDirectory dataDirectory;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(client, kMobile));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "冻结币"));
    EXPECT_TRUE(client.waitUntil([&] { return showsExactly(client, "0"); }, 10)) << "nothing frozen yet";

    // Shares paid with coins; then someone else buys the rest and wins.
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, pid)) << client.log();
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_TRUE(tapWhenReady(client, "去结算"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("其他支付方式"); })) << client.log();
    ASSERT_TRUE(tapWhenReady(client, "支付"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("继续购物"); })) << client.log();
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    const Json draw = sandbox.control("sellout", {{"p_id", pid}, {"wins", true}});
    ASSERT_EQ(draw.value("ok", false), true) << draw.dump();
    const Json frozen = sandbox.controlGet("account", std::string("mobile=") + kMobile).value("frozen", Json());
    ASSERT_EQ(frozen.size(), 1u) << frozen.dump();
    const std::string amount = std::to_string(frozen[0].value("amount", 0));
    ASSERT_NE(amount, "0");

    // The user centre shows the frozen total as it comes back on screen.
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    EXPECT_TRUE(client.waitUntil([&] { return showsExactly(client, amount); }, 10))
        << client.send("dump").value("texts", Json()).dump();

    // Its row lists the frozen coins: the product, the amount and when they thaw.
    ASSERT_TRUE(tapWhenReady(client, "#frostMoneyButton"));
    ASSERT_NO_FATAL_FAILURE(expectShown(client, "解冻时间："));
    EXPECT_TRUE(client.shows(product.value("title", "")));
    EXPECT_TRUE(showsExactly(client, amount));
    EXPECT_EQ(sandbox.receivedRequests("USER_FREEZE").size(), 2u) << "the list came with its records";
}

}  // namespace
