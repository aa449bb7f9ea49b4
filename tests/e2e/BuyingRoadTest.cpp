/*
 * Drives the client program as a new user buys one hot product against the sandbox. `SetUp` starts
 * it on the home tab and reads the hot list; `toPaymentScreen` adds the first product to the cart,
 * opens the cart tab and checks out while signing in. One test checks that a paid order cannot be
 * paid again after going back. The other checks that the tab bar hides on pushed screens and
 * returns on every tab.
 */
#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;
using ShopRoads::showsTabBar;
using ShopRoads::tapped;

// The road of a new user: one product in the cart, signed in on the way to the payment screen.
class BuyingRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShopRoads::startOnHomeTab(client));
        hot = ShopRoads::hotProducts(sandbox);
        ASSERT_FALSE(hot.empty());
    }

    // Each step asserts, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop at the first
    // failure.
    void toPaymentScreen() {
        ASSERT_TRUE(ShopRoads::addToCart(client, hot[0].value("p_id", ""))) << client.log();
        ASSERT_TRUE(client.send("tab 3").value("ok", false));
        // The cart's total must show before check-out; a failure dumps the screen.
        ASSERT_TRUE(client.waitUntil([&] { return client.shows("￥ 10"); })) << client.send("dump").dump();
        ASSERT_NO_FATAL_FAILURE(ShopRoads::checkOutSigningIn(client));
    }
    // Lets the tab bar finish sliding in or out.
    bool tabBarShown() {
        // Half a second covers the bar's slide before its state is read.
        client.send("wait 0.5");
        return showsTabBar(client);
    }

    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    // Declared after `sandbox` and `dataDirectory` because members are built in order and the
    // client needs both.
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
    Json hot;
};

TEST_F(BuyingRoadTest, APaidOrderIsNeverPaidAgainFromTheRecordsBack) {
    ASSERT_NO_FATAL_FAILURE(toPaymentScreen());
    ASSERT_TRUE(tapped(client, "支付"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("查看抢单记录"); })) << client.log();
    ASSERT_TRUE(tapped(client, "查看抢单记录"));
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("抢单记录") && !client.shows("查看抢单记录"); }));

    // The records load behind their busy indicator first, which keeps fingers off the screen.
    ASSERT_TRUE(client.waitUntil([&] { return client.send("back").value("ok", false); }));
    // After going back from the records, the payment screen must not reappear, and "支付" must find
    // nothing to tap.
    client.send("wait 1");
    EXPECT_FALSE(client.shows("支付订单")) << client.send("dump").dump();
    EXPECT_FALSE(tapped(client, "支付"));
    EXPECT_TRUE(client.shows("去逛逛")) << "back on the emptied cart";
    // Depth 1 means only the cart's root remains on the stack.
    EXPECT_EQ(client.send("dump").value("depth", 0), 1);
    // Exactly one payment request reached the sandbox, and the account's balance is what that
    // single payment leaves.
    EXPECT_EQ(sandbox.receivedRequests("PAY_ZHIFUBAO").size(), 1u);
    EXPECT_EQ(sandbox.controlGet("account", "mobile=13800000002").value("money", -1), 40);
}

TEST_F(BuyingRoadTest, GoingBackFromADrawPageOrThePaymentScreenGivesEveryTabItsBar) {
    ASSERT_TRUE(ShopRoads::tapOnHomeList(client, hot[0].value("title", ""))) << client.send("dump").dump();
    ASSERT_TRUE(client.waitUntil([&] { return client.shows("商品详情"); }));
    EXPECT_FALSE(tabBarShown());
    ASSERT_TRUE(client.send("back").value("ok", false));
    EXPECT_TRUE(tabBarShown()) << client.send("dump").dump();
    client.send("tab 1");
    EXPECT_TRUE(tabBarShown());
    client.send("tab 0");

    ASSERT_NO_FATAL_FAILURE(toPaymentScreen());
    EXPECT_FALSE(tabBarShown());
    ASSERT_TRUE(client.send("back").value("ok", false));
    EXPECT_TRUE(client.waitUntil([&] { return client.shows("去结算"); }));
    EXPECT_TRUE(tabBarShown()) << client.send("dump").dump();
    // After the payment screen is popped, every other tab must also show the bar.
    for (const char* tab : {"tab 0", "tab 2", "tab 3"}) {
        client.send(tab);
        EXPECT_TRUE(tabBarShown()) << tab;
    }
}

}  // namespace
