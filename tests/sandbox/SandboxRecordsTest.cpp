/*
 * These tests cover top-ups, purchase records, wins, frozen coins and the delivery address,
 * against a sandbox reset to its seed for each test. Top-ups are created with topUp and paid
 * through the simulated wallet or aggregator, which post notices to the top-up notify endpoints.
 * buy places coin-only orders, and runningPeriod and freshPeriod find which period of a product to
 * buy. clockAhead moves the sandbox clock so that draws, announcements and the one-day freeze can
 * pass without waiting, and control reads give the account and period state.
 */
#include "support/SandboxSuite.h"

#include "kit/foundation/RSASignature.h"
#include "net/UrlEscaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = SandboxProcess::Json;

constexpr const char* kSmallProduct = "111";  // five shares a period, no win no charge

// One sandbox for the suite, back to the seed before each test; the buyer is the first seed
// user (13800000001, 1000 coins).
class SandboxRecordsTest : public SandboxSuite {
protected:
    void SetUp() override {
        // This stops SetUp when the base setup already failed fatally, so uid and keys are never
        // read from a broken sandbox.
        ASSERT_NO_FATAL_FAILURE(SandboxSuite::SetUp());
        uid = account().value("u_id", "");
        keys = shop().controlGet("payment-keys");
    }
    static Json account(const std::string& mobile = "13800000001") {
        return shop().controlGet("account", "mobile=" + mobile);
    }

    // All three query keys are signed, and the pay type defaults to zfbPay.
    Json topUp(const std::string& money, const std::string& type = "zfbPay") const {
        return shop()
            .signedGet("PAY_TOPUP", {{"u_id", uid}, {"money", money}, {"type", type}}, {"u_id", "money", "type"})
            .json();
    }
    // The wallet pays `fee` of a created top-up; the service tells the top-up notify address.
    Json payByWallet(const Json& created, const std::string& fee) const {
        // fee is a separate text, so a test can pay an amount other than the order's. The notice
        // goes to the wallet top-up endpoint.
        const std::string text = "partner=\"p\"&seller_id=\"s\"&out_trade_no=\"" + created.value("out_trade_no", "") +
                                 "\"&total_fee=\"" + fee + "\"&notify_url=\"" + shop().baseUrl() +
                                 "/api/ios/sdk/PAY_TOPUP_BACK_ZFB.php\"";
        const auto signature = kit::RSASignature::sign(text, keys["merchant"].value("private", ""));
        // The escaped signature is appended after the signed text, followed by sign_type.
        const std::string order = text + "&sign=\"" + escapeQueryValue(signature.value_or("")) + "\"&sign_type=\"RSA\"";
        return shop().post("/service/wallet/pay", Json{{"order", order}}.dump()).json();
    }
    Json payByAggregator(const Json& created, const std::string& price) const {
        // price is a string set by the caller. The notice goes to the aggregator top-up endpoint.
        const std::string transdata = Json{{"cporderid", created.value("out_trade_no", "")},
                                           {"price", price},
                                           {"appuserid", uid},
                                           {"notifyurl", shop().baseUrl() + "/api/ios/sdk/PAY_TOPUP_BACK_AB.php"}}
                                          .dump();
        const auto sign = kit::RSASignature::sign(transdata, keys["aggregator_app"].value("private", ""));
        const std::string data = "transdata=" + escapeQueryValue(transdata) +
                                 "&sign=" + escapeQueryValue(sign.value_or("")) + "&signtype=RSA";
        return shop().post("/service/aggregator/pay", Json{{"transdata", data}}.dump()).json();
    }

    // Buys `shares` of period `pnid` with coins.
    Json buy(const std::string& pnid, int shares) const {
        // The total and the coin part are both the share count, with zfb_pay "0", so the order is
        // paid entirely in coins.
        const std::string count = std::to_string(shares);
        const Json body{{"info", {{{"pn_id", pnid}, {"shop_num", count}}}},
                        {"total_pay", count},
                        {"balance_pay", count},
                        {"zfb_pay", "0"},
                        {"u_id", uid}};
        // The signature covers uid, total, coin part and channel part in that order.
        return shop()
            .post("/api/ios/sdk/PAY_ZHIFUBAO.php", body.dump(), "application/json",
                  shop().sign({uid, count, count, "0"}))
            .json();
    }
    // The period of product `pid` on sale now.
    static std::string runningPeriod(const std::string& pid) {
        // This scans at most five pages. It returns an empty pn_id when the product is not found.
        for (int page = 1; page <= 5; ++page) {
            const Json all =
                shop()
                    .signedGet(
                        "PRODUCT_ALL",
                        {{"pt_id", ""}, {"idfa", "I"}, {"routermac", "M"}, {"u_id", ""}, {"PIN", std::to_string(page)}},
                        {"pt_id", "PIN", "idfa", "routermac"})
                    .json();
            // A page without "pro" counts as empty instead of throwing.
            for (const Json& record : all.value("pro", Json::array()))
                if (record.value("p_id", "") == pid) return record.value("pn_id", "");
        }
        return "";
    }
    int left(const std::string& pnid) const {
        const Json period = shop().controlGet("period", "pn_id=" + pnid);
        // Missing fields read as 0, so an unknown period has 0 left.
        return period.value("num", 0) - period.value("sold", 0);
    }
    // A period of product `pid` that nobody has bought from yet: the one on sale, once this user
    // bought what the seed's buyers left of it.
    std::string freshPeriod(const std::string& pid) const {
        const std::string running = runningPeriod(pid);
        // A period with nothing sold is already fresh.
        if (left(running) == shop().controlGet("period", "pn_id=" + running).value("num", 0)) return running;
        // Buying the rest sells the period out. For example, num 5 with sold 2 buys 3, after which
        // runningPeriod returns the product's next period.
        EXPECT_EQ(buy(running, left(running)).value("succeed", ""), "1");
        return runningPeriod(pid);
    }
    Json records(const std::string& endpoint, const std::vector<std::pair<std::string, std::string>>& query,
                 const std::vector<std::string>& signedKeys) const {
        return shop().signedGet(endpoint, query, signedKeys).json();
    }
    // The page defaults to 1, and the tab type is signed along with the page and uid.
    Json purchaseRecords(const std::string& type, int page = 1) const {
        return records("USER_PARTICIPANTS", {{"PIN", std::to_string(page)}, {"u_id", uid}, {"type", type}},
                       {"PIN", "u_id", "type"});
    }
    // The sandbox clock runs this far ahead of the real one.
    static void clockAhead(int seconds) { shop().control("clock", {{"offset", seconds}}); }

    std::string uid;
    Json keys;
};

// A valid 150-coin order returns the text fields that the client shows.
TEST_F(SandboxRecordsTest, TopUpOrdersTakeOnlyPositiveWholeAmounts) {
    const Json created = topUp("150");
    EXPECT_EQ(created.value("succeed", ""), "1") << created.dump();
    for (const char* key : {"msg", "out_trade_no", "name", "description"})
        EXPECT_TRUE(created[key].is_string() && !created.value(key, "").empty()) << key;
    // Refused amounts: zero, negative, fractional, trailing letters, empty, and a 20-digit value
    // past 64 bits.
    for (const char* money : {"0", "-5", "1.5", "12abc", "", "99999999999999999999"})
        EXPECT_EQ(topUp(money).value("succeed", ""), "0") << money;
    EXPECT_EQ(account().value("money", -1), 1000) << "an order alone adds nothing";
}

TEST_F(SandboxRecordsTest, PaidTopUpsAddTheirCoinsOnceAndAreListedNewestFirst) {
    const Json byWallet = topUp("150");
    // 1000 + 150 = 1150 coins once the wallet notice arrives.
    EXPECT_EQ(payByWallet(byWallet, "150")["result"].value("resultStatus", ""), "9000");
    EXPECT_EQ(account().value("money", -1), 1150);
    const Json byAggregator = topUp("20", "wxPay");
    // The aggregator pays 20 more: 1150 + 20 = 1170.
    EXPECT_EQ(payByAggregator(byAggregator, "20").value("status", -2), 0);
    EXPECT_EQ(account().value("money", -1), 1170);

    // The same order paid again, or paid a different amount, adds nothing.
    EXPECT_NE(payByWallet(byWallet, "150")["result"].value("resultStatus", ""), "9000");
    // An order for 30 paid as 31 must add nothing, and its jdPay type never reaches the top-up
    // list.
    EXPECT_NE(payByAggregator(topUp("30", "jdPay"), "31").value("status", -2), 0);
    EXPECT_EQ(account().value("money", -1), 1170);
    // Top-ups are listed newest first: 20 by wxPay, then 150 by zfbPay.
    EXPECT_EQ(account()["top_ups"], (Json{{{"amount", 20}, {"type", "wxPay"}}, {{"amount", 150}, {"type", "zfbPay"}}}));

    const Json list = records("PAY_LIST", {{"u_id", uid}, {"PIN", "1"}}, {"u_id", "PIN"});
    ASSERT_EQ(list.size(), 2u) << list.dump();
    // Each list entry's title names its amount, in the same newest-first order.
    EXPECT_EQ(list[0].value("title", ""), "充值20夺宝币");
    EXPECT_EQ(list[1].value("title", ""), "充值150夺宝币");
    EXPECT_TRUE(list[0]["time"].is_string());
    // Page 2 of two records is an empty array, not an error.
    EXPECT_EQ(records("PAY_LIST", {{"u_id", uid}, {"PIN", "2"}}, {"u_id", "PIN"}), Json::array());
}

TEST_F(SandboxRecordsTest, PurchaseRecordsListEachPeriodOnceByTab) {
    const std::string other = runningPeriod("101");
    // Two buys of one period must show as one record with 3 shares.
    ASSERT_EQ(buy(other, 2).value("succeed", ""), "1");
    ASSERT_EQ(buy(other, 1).value("succeed", ""), "1");
    const std::string small = runningPeriod(kSmallProduct);
    const int rest = left(small);
    ASSERT_GE(rest, 1);
    // Buying every share left moves this period into the finish tab.
    ASSERT_EQ(buy(small, rest).value("succeed", ""), "1");  // the rest of the period: sold out, drawing

    const struct {
        const char* type;
        std::vector<std::string> periods;
    } tabs[] = {{"all", {small, other}}, {"underway", {other}}, {"finish", {small}}};
    for (const auto& tab : tabs) {
        const Json list = purchaseRecords(tab.type);
        std::vector<std::string> periods;
        for (const Json& record : list) periods.push_back(record.value("pn_id", ""));
        EXPECT_EQ(periods, tab.periods) << tab.type;
    }
    const Json all = purchaseRecords("all");
    EXPECT_EQ(all[0].value("self_num", ""), std::to_string(rest));
    EXPECT_EQ(all[0].value("type", ""), "finish");
    EXPECT_EQ(all[1].value("self_num", ""), "3");
    EXPECT_EQ(all[1].value("type", ""), "underway");
    // Every record field is sent as a string, counts included.
    for (const Json& record : all)
        for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
    for (const char* key : {"img", "title", "num", "buy_num", "re_num", "detail", "announce_countdown"})
        EXPECT_TRUE(all[0].contains(key)) << key;
    EXPECT_EQ(purchaseRecords("all", 2), Json::array());
    // An unknown tab type is refused rather than treated as "all".
    EXPECT_EQ(purchaseRecords("sold").value("succeed", ""), "0");
}

TEST_F(SandboxRecordsTest, AWonPrizeShowsItsDeliveryStateOnceAnnounced) {
    const std::string small = freshPeriod(kSmallProduct);
    // The offset is set to 61 seconds, so the draw of any period freshPeriod sold out is over and
    // cannot add a win later.
    clockAhead(61);  // the period bought to reach a fresh one is won or lost: out of the way
    const size_t before = account()["wins"].size();
    // Holding all five shares makes this user the only possible winner.
    ASSERT_EQ(buy(small, 5).value("succeed", ""), "1");  // every share: a sure win
    const auto shipping = [this] { return records("USER_SEND", {{"u_id", uid}, {"PIN", "1"}}, {"PIN", "u_id"}); };
    EXPECT_EQ(shipping().size(), before) << "not before the announcement";
    // Delivery is refused while the win is not yet announced.
    EXPECT_EQ(shop().control("deliver", {{"pn_id", small}}).value("ok", true), false);
    // The offset becomes 122 seconds, 61 more than before, which lets the announcement pass.
    clockAhead(2 * 61);
    Json list = shipping();
    ASSERT_EQ(list.size(), before + 1) << list.dump();
    EXPECT_EQ(list[0].value("status", ""), "待发货");
    EXPECT_FALSE(list[0].value("title", "").empty());
    EXPECT_FALSE(list[0].value("img", "").empty());
    EXPECT_EQ(shop().control("deliver", {{"pn_id", small}}).value("ok", false), true);
    // After the deliver control call, the same entry shows the completed status.
    EXPECT_EQ(shipping()[0].value("status", ""), "已完成");
    EXPECT_EQ(account()["wins"][0], (Json{{"pn_id", small}, {"status", "已完成"}}));
}

TEST_F(SandboxRecordsTest, CoinsOfALostNoWinNoChargePeriodStayFrozenForADay) {
    const std::string small = runningPeriod(kSmallProduct);
    ASSERT_EQ(buy(small, 1).value("succeed", ""), "1");
    // sellout ends the period with this user's one share among those drawn, so the user may win or
    // lose. The expectations branch on the winner.
    ASSERT_EQ(shop().control("sellout", {{"pn_id", small}}).value("ok", false), true);
    const Json period = shop().controlGet("period", "pn_id=" + small);
    const bool won = period.value("winner", "") == uid;
    const auto frozen = [this] { return records("USER_FREEZE", {{"u_id", uid}}, {"u_id"}); };
    Json answer = frozen();
    EXPECT_EQ(answer.value("succeed", ""), "1");
    // A lost share of this product freezes its 1 coin. A win freezes nothing.
    EXPECT_EQ(answer.value("total_money", ""), won ? "0" : "1");
    ASSERT_TRUE(answer["arr"].is_array());
    EXPECT_EQ(answer["arr"].size(), won ? 0u : 1u);
    if (!won) {
        EXPECT_EQ(answer["arr"][0].value("money", ""), "1");
        for (const char* key : {"img", "title", "time"}) EXPECT_TRUE(answer["arr"][0][key].is_string()) << key;
    }
    const int coins = account().value("money", -1);
    // 25 hours is past the one-day freeze, so the frozen coin is returned to the balance.
    clockAhead(25 * 3600);
    answer = frozen();
    EXPECT_EQ(answer.value("total_money", ""), "0");
    EXPECT_EQ(answer["arr"], Json::array());
    EXPECT_EQ(account().value("money", -1), coins + (won ? 0 : 1));
}

TEST_F(SandboxRecordsTest, DeliveryAddressIsKeptAsSentForTheProfile) {
    const auto save = [this](const std::string& mobile, const std::string& region) {
        const std::vector<std::pair<std::string, std::string>> query = {{"u_id", uid},      {"name", "欧阳 娜娜"},
                                                                        {"mobile", mobile}, {"phone", ""},
                                                                        {"region", region}, {"address", "科技园1号"}};
        return records("USER_WULIU", query, {"u_id", "name", "mobile", "phone", "region", "address"});
    };
    // A mobile number starting 12 is refused, as is an empty region.
    EXPECT_EQ(save("12800000000", "华南 广东省").value("succeed", ""), "0");
    EXPECT_EQ(save("13800000000", "").value("succeed", ""), "0");
    const Json saved = save("13800000000", "华南 广东省 广州市 天河区");
    EXPECT_EQ(saved.value("succeed", ""), "1");
    EXPECT_FALSE(saved.value("msg", "").empty());
    // The saved address is stored exactly as sent: the space in the name, the empty phone and the
    // full region.
    EXPECT_EQ(account()["delivery"], (Json{{"name", "欧阳 娜娜"},
                                           {"mobile", "13800000000"},
                                           {"phone", ""},
                                           {"region", "华南 广东省 广州市 天河区"},
                                           {"address", "科技园1号"}}));
}

}  // namespace
