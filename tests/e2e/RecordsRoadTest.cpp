// Coins, records and the delivery address as a person walks them from the user centre, through
// the automation console: top-ups through the wallet (by callback and by return address) and
// the aggregator; purchases in the records, their numbers, a won period announced and shipped;
// the delivery address picked, saved, reopened and changed.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kSmallProduct = "111";  // "手机话费充值卡 50元", five shares a period

class RecordsRoadTest : public ::testing::Test {
protected:
    // Taps `what` as soon as it takes the tap (a closing dialog may still cover it).
    bool tap(const std::string& what) {
        return client.waitUntil([&] { return tapped(client, what); }, 10);
    }
    void expectShown(const std::string& text, double seconds = 30) {
        ASSERT_TRUE(client.waitUntil([&] { return client.shows(text); }, seconds))
            << text << client.send("dump").value("texts", Json()).dump();
    }
    // Signed in from the user centre's header.
    void signInFromUserCentre(const std::string& mobile) {
        ASSERT_NO_FATAL_FAILURE(startOnHomeTab(client));
        ASSERT_TRUE(client.send("tab 4").value("ok", false));
        ASSERT_TRUE(tap("#headerLoginButton"));
        ASSERT_NO_FATAL_FAILURE(signIn(client, mobile));
        ASSERT_NO_FATAL_FAILURE(expectShown("个人中心"));
    }
    Json account(const std::string& mobile) { return sandbox.controlGet("account", "mobile=" + mobile); }
    std::string tree() { return client.send("dump").value("tree", ""); }

    SandboxProcess sandbox{SandboxProcess::Options{.countdownSeconds = 5}};
    SeenGuideDirectory dataDirectory;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
};

TEST_F(RecordsRoadTest, TopUpsReachTheBalanceTheShopAndTheTopUpRecords) {
    const std::string mobile = "13800000002";  // 50 coins
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(mobile));
    ASSERT_NO_FATAL_FAILURE(expectShown("50"));

    struct TopUp {
        const char* how;
        const char* button;   // the header's top-up button: by name, or by the words it shows
        const char* returns;  // how the wallet comes back
        const char* type;     // the payment row, "" for the first (the wallet)
        const char* amount;   // a listed amount, or the free one typed
        bool typed;
        int balance;
    };
    const TopUp topUps[] = {
        {"wallet, by callback", "#topUpButton", "callback", "", "50", false, 100},
        {"wallet, by return address", "#topUpButton", "address", "", "7", true, 107},
        // "充值" shows whole on the button, only in part on the menu's "充值记录".
        {"aggregator", "充值", "callback", "#wxPay", "20", false, 127},
    };
    for (const TopUp& topUp : topUps) {
        SCOPED_TRACE(topUp.how);
        ASSERT_EQ(sandbox.control("payment", {{"outcome", "paid"}, {"return", topUp.returns}}).value("ok", false),
                  true);
        ASSERT_TRUE(tap(topUp.button));
        ASSERT_NO_FATAL_FAILURE(expectShown("2、选择支付方式"));
        if (*topUp.type) {
            ASSERT_TRUE(tap(topUp.type));
        }
        if (topUp.typed) {
            ASSERT_TRUE(tap("#otherAmount"));
            client.send(std::string("type ") + topUp.amount);
            // The keyboard covers the submit button; a tap beside the fields puts it away.
            ASSERT_TRUE(tap("#topUpBackground"));
        } else {
            ASSERT_TRUE(tap(topUp.amount));
        }
        ASSERT_TRUE(tap("#submitTopUp"));
        ASSERT_NO_FATAL_FAILURE(expectShown("充值成功"));
        ASSERT_TRUE(tap("确定"));
        // Back on the user centre, which asks for the profile again: the shop's balance.
        ASSERT_TRUE(client.waitUntil([&] { return client.shows("个人中心") && !client.shows("充值成功"); }));
        ASSERT_NO_FATAL_FAILURE(expectShown(std::to_string(topUp.balance)));
        EXPECT_EQ(account(mobile).value("money", -1), topUp.balance);
    }
    EXPECT_EQ(account(mobile)["top_ups"].size(), 3u);

    ASSERT_TRUE(tap("充值记录"));
    for (const char* line : {"充值50夺宝币", "充值7夺宝币", "充值20夺宝币"}) ASSERT_NO_FATAL_FAILURE(expectShown(line));
}

TEST_F(RecordsRoadTest, PurchasesShowTheirNumbersAndAWonPeriodIsAnnouncedAndShipped) {
    const std::string mobile = "13800000001";  // "幸运星", 1000 coins
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(mobile));
    // A period of the small product nobody has bought from: all five shares make a sure win.
    const std::string small = sandbox.control("sellout", {{"p_id", kSmallProduct}}).value("next_pn_id", "");
    ASSERT_FALSE(small.empty());
    const Json home =
        sandbox
            .signedGet("PRODUCT_INDEX", {{"udid", "u"}, {"idfa", "i"}, {"device_type", "d"}, {"routermac", "m"}},
                       {"udid", "device_type", "idfa", "routermac"})
            .json();
    const Json selling = home.value("recommend", Json::array()).at(0);
    const std::string sellingTitle = selling.value("title", ""), smallTitle = "手机话费充值卡 50元";

    // Ten shares of a selling product from home, the small period from all products, paid with
    // coins, then the records.
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, selling.value("p_id", ""))) << client.log();
    ASSERT_TRUE(client.send("tab 1").value("ok", false));
    ASSERT_TRUE(tap("虚拟卡券"));
    ASSERT_TRUE(tap(std::string("#buy-") + kSmallProduct));
    client.send("wait 1.5");
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_TRUE(tap("去结算"));
    ASSERT_NO_FATAL_FAILURE(expectShown("其他支付方式"));
    ASSERT_TRUE(tap("支付"));
    ASSERT_TRUE(tap("查看抢单记录"));
    ASSERT_NO_FATAL_FAILURE(expectShown("抢单记录"));
    ASSERT_NO_FATAL_FAILURE(expectShown(sellingTitle));
    ASSERT_NO_FATAL_FAILURE(expectShown(smallTitle));

    // The tabs: the selling period underway, the sold-out one among the announced.
    ASSERT_TRUE(tap("进行中"));
    EXPECT_TRUE(client.waitUntil([&] { return client.shows(sellingTitle) && !client.shows(smallTitle); }));
    ASSERT_TRUE(tap("已揭晓"));
    EXPECT_TRUE(client.waitUntil([&] { return client.shows(smallTitle) && !client.shows(sellingTitle); }));
    ASSERT_TRUE(tap("全部"));

    // "查看我的号码" shows the numbers the shop gave.
    std::string sellingPeriod;
    std::vector<std::string> sellingNumbers;
    const Json bought = account(mobile);
    for (const Json& purchase : bought["purchases"])
        if (purchase.value("pn_id", "") != small) {
            sellingPeriod = purchase.value("pn_id", "");
            for (const Json& number : purchase["numbers"])
                sellingNumbers.push_back(std::to_string(number.get<long long>()));
        }
    ASSERT_EQ(sellingNumbers.size(), 10u);
    ASSERT_TRUE(tap("#lucky-" + sellingPeriod));
    for (const std::string& number : sellingNumbers) ASSERT_NO_FATAL_FAILURE(expectShown(number));
    ASSERT_TRUE(tap("确定"));

    // The draw: when the countdown ends the row shows its winner panel without asking, then a
    // pull-down brings the winner and the lucky number.
    const size_t asked = sandbox.receivedRequests("USER_PARTICIPANTS").size();
    ASSERT_NO_FATAL_FAILURE(expectShown("获 奖 者 ：???", 20));
    EXPECT_EQ(sandbox.receivedRequests("USER_PARTICIPANTS").size(), asked);
    const Json period = sandbox.controlGet("period", "pn_id=" + small);
    ASSERT_EQ(period.value("winner", ""), account(mobile).value("u_id", ""));
    const std::string lucky = period.value("lucky", "");
    ASSERT_TRUE(client.send("pull").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("获 奖 者 ：幸运星"));
    ASSERT_NO_FATAL_FAILURE(expectShown("幸运号码：" + lucky));
    ASSERT_TRUE(tap("#lucky-" + small));
    ASSERT_NO_FATAL_FAILURE(expectShown(lucky + "  "));
    EXPECT_NE(tree().find("mark=#d91825\"" + lucky + "\""), std::string::npos) << "the winning number in red";
    ASSERT_TRUE(tap("确定"));

    // Back to the root of the cart's stack, which opened the records; the prize waits to be
    // shipped in the user centre, then is delivered.
    ASSERT_TRUE(tap("#backButton"));
    ASSERT_NO_FATAL_FAILURE(expectShown("购物车"));
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    ASSERT_TRUE(tap("物流发放"));
    ASSERT_NO_FATAL_FAILURE(expectShown("待发货"));
    EXPECT_NE(tree().find("\"待发货\" color=#ff0000"), std::string::npos);
    ASSERT_EQ(sandbox.control("deliver", {{"pn_id", small}}).value("ok", false), true);
    ASSERT_TRUE(client.send("pull").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("已完成"));
    EXPECT_NE(tree().find("\"已完成\" color=#008000"), std::string::npos);
}

TEST_F(RecordsRoadTest, DeliveryAddressIsPickedSavedReopenedAndChanged) {
    const std::string mobile = "13800000001";
    ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(mobile));
    ASSERT_TRUE(tap("收货地址"));
    ASSERT_NO_FATAL_FAILURE(expectShown("请选择"));
    ASSERT_TRUE(tap("#deliveryName"));
    client.send("type 欧阳娜娜");
    ASSERT_TRUE(tap("#deliveryMobile"));
    client.send("type 13800000000");

    // The region from the picker: a tap on a region in sight, a drag one province on.
    ASSERT_TRUE(tap("#region"));
    ASSERT_NO_FATAL_FAILURE(expectShown("华北"));
    ASSERT_TRUE(tap("华东"));
    ASSERT_NO_FATAL_FAILURE(expectShown("上海市"));
    const double pickerMiddle = 667 - 250 + 44 + 206 / 2.0;
    ASSERT_TRUE(client.send("drag 140 " + std::to_string(pickerMiddle) + " 0 -36").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("南京市"));
    ASSERT_TRUE(tap("确定"));
    ASSERT_NO_FATAL_FAILURE(expectShown("华东 江苏省 南京市"));
    std::string region;
    const Json shown = client.send("dump");
    for (const Json& text : shown["texts"])
        if (text.get<std::string>().rfind("华东 江苏省 南京市", 0) == 0) region = text.get<std::string>();

    ASSERT_TRUE(tap("#deliveryAddress"));
    client.send("type 科技园1号");
    ASSERT_TRUE(tap("#saveAddress"));
    ASSERT_NO_FATAL_FAILURE(expectShown("收货地址已更新"));
    ASSERT_TRUE(tap("知道了"));
    ASSERT_NO_FATAL_FAILURE(expectShown("个人中心"));
    EXPECT_EQ(account(mobile)["delivery"], (Json{{"name", "欧阳娜娜"},
                                                 {"mobile", "13800000000"},
                                                 {"phone", ""},
                                                 {"region", region},
                                                 {"address", "科技园1号"}}));

    // Reopened once the user centre has the profile again: filled; the street changes.
    client.send("wait 1");
    ASSERT_TRUE(tap("收货地址"));
    for (const std::string& shown :
         {std::string("欧阳娜娜"), std::string("13800000000"), region, std::string("科技园1号")})
        ASSERT_NO_FATAL_FAILURE(expectShown(shown));
    ASSERT_TRUE(tap("#deliveryAddress"));
    client.send("type 2栋");
    ASSERT_TRUE(tap("#saveAddress"));
    ASSERT_NO_FATAL_FAILURE(expectShown("收货地址已更新"));
    ASSERT_TRUE(tap("知道了"));
    ASSERT_NO_FATAL_FAILURE(expectShown("个人中心"));
    EXPECT_EQ(account(mobile)["delivery"].value("address", ""), "科技园1号2栋");
    EXPECT_EQ(account(mobile)["delivery"].value("region", ""), region);
}

}  // namespace
