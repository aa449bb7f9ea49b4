#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;

// A tab item with a badge, as the view dump lists it.
bool showsBadge(ClientProcess& client) {
    return client.send("dump").value("tree", "").find(" badge=") != std::string::npos;
}

bool tapped(ClientProcess& client, const std::string& what) { return client.send("tap " + what).value("ok", false); }

// Taps the product's cart button on the home tab, scrolling down from the top until it is on
// screen, as a person would, pausing between swipes.
bool addToCart(ClientProcess& client, const std::string& pid) {
    client.send("scroll 0 -5000");
    for (int i = 0; i < 20; ++i) {
        const Json answer = client.send("tap #buy-" + pid);
        if (answer.value("ok", false)) {
            client.send("wait 1.5");  // the picture flies to the cart first
            return true;
        }
        client.send("scroll 0 150");
        client.send("wait 0.2");  // a list that is refreshing comes back first
    }
    return false;
}

int sharesBought(const Json& account) {
    int shares = 0;
    for (const Json& purchase : account["purchases"]) shares += purchase.value("shares", 0);
    return shares;
}

// From the cart tab: check out, sign in with the seed user that has coins, check out again and
// pay.
void checkOutSigningInAndPay(ClientProcess& client) {
    ASSERT_TRUE(tapped(client, "去结算"));
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "请输入手机号"); }));
    client.send("type 13800000002");
    ASSERT_TRUE(tapped(client, "请输入密码"));
    client.send("type 123456");
    ASSERT_TRUE(tapped(client, "#loginButton"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("登录成功"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("去结算") && !client.shows("请输入密码"); }))
        << client.log();
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "去结算"); })) << client.send("dump").dump();
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("其他支付方式"); })) << client.log();
    ASSERT_TRUE(client.waitUntil([&] { return tapped(client, "支付"); }));
}

// Closes the success dialog with "继续购物", which leads to the all-products tab.
void continueShopping(ClientProcess& client) {
    ASSERT_TRUE(tapped(client, "继续购物"));
    // The dialog fades out before the screen under it takes touches again.
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("继续购物"); }));
    ASSERT_EQ(client.send("dump").value("tab", -1), 1);
}

// A client past the first-launch guide and the start-up notice, its home lists loaded.
void startOnHomeTab(ClientProcess& client) {
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("知道了"); })) << client.log();
    ASSERT_TRUE(tapped(client, "知道了"));
    client.send("wait 2");
}

TEST(PurchaseRoadTest, HomeTabProductsPaidWithCoinsThenTheRestThroughTheWalletReturnAddress) {
    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    ClientProcess client(sandbox.baseUrl(), {}, dataDirectory.path);
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(client));
    const Json home =
        sandbox
            .signedGet("PRODUCT_INDEX", {{"udid", "u"}, {"idfa", "i"}, {"device_type", "d"}, {"routermac", "m"}},
                       {"udid", "device_type", "idfa", "routermac"})
            .json();
    const Json hot = home.value("recommend", Json::array());
    ASSERT_GE(hot.size(), 2u);
    const std::string first = hot[0].value("p_id", ""), second = hot[1].value("p_id", "");

    // Two products, ten shares each, paid with the 50 coins of the seed user.
    ASSERT_TRUE(addToCart(client, first)) << client.log();
    ASSERT_TRUE(addToCart(client, second)) << client.log();
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("￥ 20"); })) << client.send("dump").dump();
    ASSERT_NO_FATAL_FAILURE(checkOutSigningInAndPay(client));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("继续购物"); })) << client.log();
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    Json account = sandbox.controlGet("account", "mobile=13800000002");
    EXPECT_EQ(account.value("money", -1), 30);
    EXPECT_EQ(sharesBought(account), 20);

    // Once more from a new installation (the balance it stores at sign-in is the one left), 40
    // shares: the 30 coins pay first, the wallet the rest, its result coming back through the
    // return address.
    ASSERT_TRUE(sandbox.control("payment", {{"outcome", "paid"}, {"return", "address"}}).value("ok", false));
    SeenGuideDirectory laterDirectory;
    ClientProcess later(sandbox.baseUrl(), {}, laterDirectory.path);
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(later));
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
    EXPECT_TRUE(later.waitUntil([&] { return !later.shows("去结算"); })) << later.send("dump").dump();
    EXPECT_FALSE(showsBadge(later));
    const Json orders = sandbox.receivedRequests("PAY_ZHIFUBAO");
    ASSERT_EQ(orders.size(), 2u);
    const Json walletOrder = Json::parse(orders[1].value("body", "{}"));
    EXPECT_EQ(walletOrder.value("balance_pay", ""), "30");
    EXPECT_EQ(walletOrder.value("zfb_pay", ""), "10");
    account = sandbox.controlGet("account", "mobile=13800000002");
    EXPECT_EQ(account.value("money", -1), 0);
    EXPECT_EQ(sharesBought(account), 60);
}

}  // namespace
