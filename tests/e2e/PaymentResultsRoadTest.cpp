// Payment results as they come back to a person paying through the automation console: a genuine
// aggregator result handed back again for later orders pays none of them, and the order waiting
// still takes its own; a wallet result that returns by address after other orders were handed over
// pays the order it answers, with the success of its own kind, and takes out of the cart only
// what that order bought.

#include "support/ClientProcess.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"
#include "support/ShopRoads.h"

#include "kit/services/WalletClient.h"
#include "shop/WalletPayment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Json = SandboxProcess::Json;
using namespace ShopRoads;

constexpr const char* kMobile = "13900000021";  // a new user without coins

class PaymentResultsRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sandbox.control("user", {{"mobile", kMobile}, {"coins", 0}}).value("ok", false));
        ASSERT_NO_FATAL_FAILURE(signInFromUserCentre(client, kMobile));
        hot = hotProducts(sandbox);
        ASSERT_GE(hot.size(), 2u);
    }

    bool tap(const std::string& what) { return tapWhenReady(client, what); }
    void expectShown(const std::string& text) { ShopRoads::expectShown(client, text); }
    void scriptPayments(const char* outcome, const char* way) {
        ASSERT_TRUE(sandbox.control("payment", {{"outcome", outcome}, {"return", way}}).value("ok", false));
    }
    Json account() { return sandbox.controlGet("account", std::string("mobile=") + kMobile); }
    int sharesBought() {
        const Json bought = account();
        int shares = 0;
        for (const Json& purchase : bought["purchases"]) shares += purchase.value("shares", 0);
        return shares;
    }
    // The wallet results the sandbox's wallet gave, once there are `count` of them.
    Json walletResults(size_t count) {
        Json results;
        client.waitUntil([&] {
            results = sandbox.controlGet("payment-results")["wallet"];
            return results.size() >= count;
        });
        return results;
    }

    // From the user centre: the top-up screen, the payment row `type` ("" for the first, the
    // wallet) and the amount `amount` ("" for the first), submitted.
    void submitTopUp(const std::string& type, const std::string& amount) {
        ASSERT_TRUE(tap("#topUpButton"));
        ASSERT_NO_FATAL_FAILURE(expectShown("2、选择支付方式"));
        if (!type.empty()) {
            ASSERT_TRUE(tap(type));
        }
        if (!amount.empty()) {
            ASSERT_TRUE(tap(amount));
        }
        ASSERT_TRUE(tap("#submitTopUp"));
    }
    // The record of product `pid` on the home list.
    Json product(const std::string& pid) {
        for (const Json& record : hot)
            if (record.value("p_id", "") == pid) return record;
        ADD_FAILURE() << "no product " << pid << " on the home list";
        return Json::object();
    }
    // Hands a kept wallet result back by the client's return address.
    bool returnWith(const Json& result) {
        return client.send("open " + kit::WalletClient::resultAddress(WalletPayment::returnScheme, result))
            .value("handled", false);
    }
    // Whether the console would tap a control showing exactly `text`.
    bool tappable(const std::string& text) {
        const Json controls = client.send("dump")["controls"];
        return std::find(controls.begin(), controls.end(), text) != controls.end();
    }
    // From the cart tab with something in it: the payment screen with its options.
    void checkOut() {
        ASSERT_TRUE(tap("去结算"));
        ASSERT_NO_FATAL_FAILURE(expectShown("其他支付方式"));
    }
    // Product `pid` added from home, checked out and handed to the wallet, which pays it and keeps
    // its result (`scriptPayments("paid", "later")`): the `count`th wallet result so far, kept in
    // `result`. The shop has settled it by then.
    void payAtTheWallet(const std::string& pid, size_t count, Json& result) {
        ASSERT_TRUE(client.send("tab 0").value("ok", false));
        ASSERT_TRUE(addToCart(client, pid));
        ASSERT_TRUE(client.send("tab 3").value("ok", false));
        ASSERT_NO_FATAL_FAILURE(checkOut());
        ASSERT_TRUE(tap("#zfbPay"));
        ASSERT_TRUE(tap("支付"));
        result = walletResults(count).at(count - 1);
    }

    SandboxProcess sandbox;
    SeenGuideDirectory dataDirectory;
    ClientProcess client{sandbox.baseUrl(), {}, dataDirectory.path};
    Json hot;
};

TEST_F(PaymentResultsRoadTest, AReplayedAggregatorResultPaysNoLaterOrderAndTheWaitingOrderTakesItsOwn) {
    // A top-up of 20 through the aggregator, paid: its genuine result counts.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("paid", "callback"));
    ASSERT_NO_FATAL_FAILURE(submitTopUp("#wxPay", "20"));
    ASSERT_NO_FATAL_FAILURE(expectShown("充值成功"));
    ASSERT_TRUE(tap("确定"));
    ASSERT_NO_FATAL_FAILURE(expectShown("个人中心"));
    ASSERT_EQ(account().value("money", -1), 20);

    // From now on the aggregator hands that result back for every order: a new top-up is refused.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("replay", "callback"));
    ASSERT_NO_FATAL_FAILURE(submitTopUp("#wxPay", "50"));
    ASSERT_NO_FATAL_FAILURE(expectShown("交易失败"));
    EXPECT_FALSE(client.shows("充值成功"));
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(account().value("money", -1), 20);
    ASSERT_TRUE(client.send("back").value("ok", false));

    // So is a purchase of 40 whose coins pay 20 and the aggregator the other 20, the amount of the
    // replayed result; the cart stays.
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    for (int line = 0; line < 4; ++line) ASSERT_TRUE(addToCart(client, hot[line % 2].value("p_id", "")));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("￥ 40"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_TRUE(tap("#wxPay"));
    ASSERT_TRUE(tap("支付"));
    ASSERT_NO_FATAL_FAILURE(expectShown("交易失败"));
    EXPECT_FALSE(client.shows("支付成功"));
    ASSERT_TRUE(tap("确定"));
    EXPECT_EQ(sharesBought(), 0);
    EXPECT_EQ(account().value("money", -1), 20);
    ASSERT_TRUE(client.send("back").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("￥ 40"));

    // Paid for real this time, the order waiting takes its own result.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("paid", "callback"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_TRUE(tap("#wxPay"));
    ASSERT_TRUE(tap("支付"));
    ASSERT_NO_FATAL_FAILURE(expectShown("支付成功"));
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    EXPECT_EQ(sharesBought(), 40);
    EXPECT_EQ(account().value("money", -1), 0);
}

TEST_F(PaymentResultsRoadTest, APurchasesWalletResultAfterATopUpWasHandedOverIsThePurchasesSuccess) {
    // A purchase of 10 left at the wallet, which paid it and has not returned yet; back out of the
    // payment screen to the cart.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("paid", "later"));
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, hot[0].value("p_id", "")));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("￥ 10"));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_TRUE(tap("支付"));
    const Json purchaseResult = walletResults(1).at(0);
    EXPECT_EQ(sharesBought(), 10) << "the shop settled the purchase";
    ASSERT_TRUE(client.send("back").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("去结算"));

    // Then, from the user centre, a top-up of the first amount, 20, handed over to the wallet as
    // well; no payment screen is open any more.
    ASSERT_TRUE(client.waitUntil([&] { return client.send("tab 4").value("ok", false); }));
    ASSERT_NO_FATAL_FAILURE(submitTopUp("", ""));
    const Json topUpResult = walletResults(2).at(1);

    // The purchase's result comes back by address while the top-up still waits: the purchase's
    // success, over the top-up screen, and the cart it paid is empty. The top-up's result then
    // shows on the top-up screen, still open where the user left it.
    const auto returnWith = [&](const Json& result) {
        return client.send("open " + kit::WalletClient::resultAddress(WalletPayment::returnScheme, result))
            .value("handled", false);
    };
    ASSERT_TRUE(returnWith(purchaseResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("支付成功"));
    EXPECT_FALSE(client.shows("交易异常"));
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    EXPECT_TRUE(client.waitUntil([&] { return !client.shows("去结算"); })) << client.send("dump").dump();
    EXPECT_FALSE(client.shows("￥ 10"));
    ASSERT_TRUE(client.send("tab 4").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("2、选择支付方式"));
    ASSERT_TRUE(returnWith(topUpResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("充值成功"));
    ASSERT_TRUE(tap("确定"));

    // Each counts once: the purchase's result again is refused.
    ASSERT_TRUE(returnWith(purchaseResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("交易异常"));
    EXPECT_EQ(account().value("money", -1), 20);
    EXPECT_EQ(sharesBought(), 10);
}

TEST_F(PaymentResultsRoadTest, ALateWalletResultTakesOutOfTheCartOnlyWhatItsOrderBought) {
    const Json fryer = product("108");
    const Json earphones = product("104");
    // The user's purchases, each as the period it bought into.
    const auto periodsBought = [&] {
        const Json bought = account();
        std::set<std::string> periods;
        for (const Json& purchase : bought["purchases"]) periods.insert(purchase.value("pn_id", ""));
        return periods;
    };

    // Product 108 checked out and paid at the wallet, which has not returned yet; back to the cart.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("paid", "later"));
    Json fryerResult;
    ASSERT_NO_FATAL_FAILURE(payAtTheWallet("108", 1, fryerResult));
    const int fryerShares = sharesBought();
    ASSERT_GT(fryerShares, 0) << "the shop settled the purchase";
    ASSERT_TRUE(client.send("back").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown("去结算"));

    // Then product 104 from home: the cart holds both.
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, "104"));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown(earphones.value("title", "")));
    ASSERT_NO_FATAL_FAILURE(expectShown(fryer.value("title", "")));

    // The result comes back by address: its success, and the cart keeps the line it did not pay.
    ASSERT_TRUE(returnWith(fryerResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("支付成功"));
    ASSERT_NO_FATAL_FAILURE(continueShopping(client));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown(earphones.value("title", "")));
    EXPECT_FALSE(client.shows(fryer.value("title", ""))) << client.send("dump").dump();
    EXPECT_TRUE(client.shows("去结算"));
    EXPECT_EQ(sharesBought(), fryerShares);
    EXPECT_EQ(periodsBought(), std::set<std::string>{fryer.value("pn_id", "")}) << "the shop sold only 108";

    // Again with a second payment screen open when the result comes: 104 checked out and left at
    // the wallet, 108 added again, both checked out on a new payment screen.
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_TRUE(tap("#zfbPay"));
    ASSERT_TRUE(tap("支付"));
    const Json earphonesResult = walletResults(2).at(1);
    ASSERT_GT(sharesBought(), fryerShares);
    ASSERT_TRUE(client.send("back").value("ok", false));
    ASSERT_TRUE(client.send("tab 0").value("ok", false));
    ASSERT_TRUE(addToCart(client, "108"));
    ASSERT_TRUE(client.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(expectShown(fryer.value("title", "")));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(expectShown("共参与 2 件物品"));

    // 104's result: its success at once, over this screen, which no longer sells 104 and still
    // sells 108. From the records the success leads to, back to the cart, 108 is still to pay.
    ASSERT_TRUE(returnWith(earphonesResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("支付成功"));
    EXPECT_TRUE(client.shows("共参与 1 件物品")) << client.send("dump").dump();
    EXPECT_FALSE(client.shows(earphones.value("title", "")));
    ASSERT_TRUE(tap("查看抢单记录"));
    ASSERT_TRUE(client.waitUntil([&] { return !client.shows("支付成功") && client.shows("抢单记录"); }));
    ASSERT_TRUE(client.waitUntil([&] { return client.send("back").value("ok", false); }));
    ASSERT_NO_FATAL_FAILURE(expectShown("去结算"));
    EXPECT_TRUE(client.shows(fryer.value("title", "")));
    EXPECT_FALSE(client.shows(earphones.value("title", "")));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(expectShown("共参与 1 件物品"));
    EXPECT_TRUE(tappable("支付"));
    ASSERT_TRUE(client.send("back").value("ok", false));

    // Each result counts once.
    ASSERT_TRUE(returnWith(fryerResult));
    ASSERT_NO_FATAL_FAILURE(expectShown("交易异常"));
    ASSERT_TRUE(tap("确定"));
    ASSERT_NO_FATAL_FAILURE(expectShown(fryer.value("title", "")));
}

TEST_F(PaymentResultsRoadTest, AResultThatPaysTheOpenPaymentScreensCartIsToldAtOnceAndLeavesNothingToPay) {
    // Product 108 checked out and paid at the wallet, which has not returned yet; the user leaves
    // and opens the payment screen again for the same cart.
    ASSERT_NO_FATAL_FAILURE(scriptPayments("paid", "later"));
    Json result;
    ASSERT_NO_FATAL_FAILURE(payAtTheWallet("108", 1, result));
    const int shares = sharesBought();
    ASSERT_GT(shares, 0) << "the shop settled the purchase";
    ASSERT_TRUE(client.send("back").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_NO_FATAL_FAILURE(expectShown("共参与 1 件物品"));
    ASSERT_TRUE(tappable("支付"));

    // The result comes back by address: its success at once, over the payment screen, which has
    // nothing left to pay and offers no 支付.
    ASSERT_TRUE(returnWith(result));
    ASSERT_NO_FATAL_FAILURE(expectShown("支付成功"));
    const Json shown = client.send("dump");
    EXPECT_EQ(shown.value("depth", 0), 2) << "over the payment screen";
    EXPECT_TRUE(client.shows("支付订单"));
    EXPECT_FALSE(client.shows("共参与")) << shown.dump();
    const Json texts = shown["texts"];
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "支付"), 0) << shown.dump();

    // Replayed meanwhile, the result shows and changes nothing.
    ASSERT_TRUE(returnWith(result));
    client.send("wait 1");
    EXPECT_FALSE(client.shows("交易异常"));
    EXPECT_EQ(sharesBought(), shares);

    // The user was told, so a client that quits now, the dialog still open, loses nothing: started
    // again, it shows no success, the cart is empty, and the shop sold the shares once.
    ASSERT_EQ(client.stop(), 0);
    ClientProcess again{sandbox.baseUrl(), {}, dataDirectory.path};
    ASSERT_NO_FATAL_FAILURE(startOnHomeTab(again));
    ASSERT_TRUE(again.send("tab 3").value("ok", false));
    ASSERT_NO_FATAL_FAILURE(ShopRoads::expectShown(again, "购物车"));
    EXPECT_FALSE(again.shows("去结算")) << again.send("dump").dump();
    EXPECT_FALSE(again.shows("支付成功"));
    EXPECT_EQ(sharesBought(), shares);
}

}  // namespace
