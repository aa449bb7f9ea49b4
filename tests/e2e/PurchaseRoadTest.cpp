/*
 * End-to-end purchase test through the automation console. Two home-tab products go into the cart
 * and are paid from the seed user's coins. A second installation then buys twice as much, paying
 * with the coins left and the wallet, whose result comes back through the return address. The
 * sandbox account's balance and shares, the cart badge and the received wallet orders are checked.
 */
#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

// A tab item with a badge, as the view dump lists it.
bool showsBadge(ClientProcess& client) {
    // Any tab item carrying a badge counts, so a false result means no tab shows one.
    return client.send("dump").value("tree", "").find(" badge=") != std::string::npos;
}

// Adds the shares of every purchase in the sandbox account; a purchase without "shares" adds 0.
int sharesBought(const Json& account) {
    int shares = 0;
    for (const Json& purchase : account["purchases"]) shares += purchase.value("shares", 0);
    return shares;
}

TEST(PurchaseRoadTest, HomeTabProductsPaidWithCoinsThenTheRestThroughTheWalletReturnAddress) {
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(client));
    const Json hot = hotProducts(sandbox);
    ASSERT_GE(hot.size(), 2u);
    const std::string first = hot[0].value("p_id", ""), second = hot[1].value("p_id", "");

    // Two products, ten shares each, paid with the 50 coins of the seed user.
    ASSERT_TRUE(addToCart(client, first)) << client.log();
    ASSERT_TRUE(addToCart(client, second)) << client.log();
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    // Each addToCart puts ten shares in the cart: two products make ￥ 20.
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("￥ 20"); })) << client.send("dump").dump();
    ASSERT_NO_FATAL_FAILURE(checkOutSigningInAndPay(client));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("继续购物"); })) << client.log();
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    Json account = sandbox.controlGet("account", "mobile=13800000002");
    // 50 coins less 20 shares leaves 30.
    EXPECT_EQ(account.value("money", -1), 30);
    EXPECT_EQ(sharesBought(account), 20);

    // Once more from a new installation (the balance it stores at sign-in is the one left), 40
    // shares: the 30 coins pay first, the wallet the rest, its result coming back through the
    // return address.
    ASSERT_TRUE(sandbox.control("payment", {{"outcome", "paid"}, {"return", "address"}}).value("ok", false));
    SeenGuideDirectory laterDirectory;
    ClientProcess later(sandbox.baseUrl(), {}, laterDirectory.path);
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(later));
    // Four adds of ten shares each give the ￥ 40 checked below.
    for (const std::string& pid : {first, second, first, second})
        ASSERT_TRUE(addToCart(later, pid)) << later.send("dump").dump();
    ASSERT_TRUE(later.send("tab 3").value("ok", false));
    ASSERT_TRUE(later.waitUntil([&] { return later.shows("￥ 40"); })) << later.send("dump").dump();
    ASSERT_TRUE(showsBadge(later));
    ASSERT_NO_FATAL_FAILURE(checkOutSigningInAndPay(later));
    ASSERT_TRUE(later.waitUntil([&] { return later.shows("支付成功"); }))
        << later.send("dump").value("texts", Json()).dump() << sandbox.receivedRequests("PAY_ZHIFUBAO").dump();
    ASSERT_NO_FATAL_FAILURE(continueShopping(later));
    ASSERT_TRUE(later.send("tab 3").value("ok", false));
    // A paid cart is empty, so its checkout button and the tab badge go away.
    EXPECT_TRUE(later.waitUntil([&] { return !later.shows("去结算"); })) << later.send("dump").dump();
    EXPECT_FALSE(showsBadge(later));
    const Json orders = sandbox.receivedRequests("PAY_ZHIFUBAO");
    ASSERT_EQ(orders.size(), 2u);
    // orders[1] is this checkout's order: 30 coins from the balance plus 10 from the wallet make
    // the 40.
    const Json walletOrder = Json::parse(orders[1].value("body", "{}"));
    EXPECT_EQ(walletOrder.value("balance_pay", ""), "30");
    EXPECT_EQ(walletOrder.value("zfb_pay", ""), "10");
    account = sandbox.controlGet("account", "mobile=13800000002");
    EXPECT_EQ(account.value("money", -1), 0);
    // 20 shares from the first checkout plus 40 from the second.
    EXPECT_EQ(sharesBought(account), 60);
}

}  // namespace
