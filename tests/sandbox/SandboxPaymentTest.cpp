/*
 * These tests check coin, wallet and aggregator orders against one shared sandbox that is reset to
 * its seed before each test. SetUp reads the buyer, the payment keys and a period with at least 60
 * shares left. order goes through orderOfTexts to the signed order endpoints. walletOrder and
 * aggregatorOrder build the signed texts that the sandbox's simulated services at
 * /service/wallet/pay and /service/aggregator/pay take, and those services then post notices back
 * to the shop. Control calls set each payment outcome and read the account and period state that
 * the assertions compare.
 */
#include "support/SandboxSuite.h"

#include "kit/foundation/RSASignature.h"
#include "net/UrlEscaping.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace {

using Json = SandboxProcess::Json;

// One sandbox for the suite; every test starts from the seed. The buyer is the seed user with
// 50 coins.
class SandboxPaymentTest : public SandboxSuite {
protected:
    void SetUp() override {
        SandboxSuite::SetUp();
        // When the base SetUp has already failed fatally, the sandbox lookups below are skipped.
        if (HasFatalFailure()) return;
        const Json buyer = shop().controlGet("account", "mobile=13800000002");
        uid = buyer.value("u_id", "");
        keys = shop().controlGet("payment-keys");
        // Only pt_id, PIN, idfa and routermac are in the signature. This reads page 1 alone, so
        // the period must be found there.
        const Json all = shop()
                             .signedGet("PRODUCT_ALL",
                                        {{"pt_id", ""}, {"idfa", "I"}, {"routermac", "M"}, {"u_id", ""}, {"PIN", "1"}},
                                        {"pt_id", "PIN", "idfa", "routermac"})
                             .json();
        // A period with room for 60 shares, so that the orders below fit.
        for (const Json& record : all["pro"])
            if (std::stoi(record.value("re_num", "0")) >= 60) {
                pnid = record.value("pn_id", "");
                break;
            }
        ASSERT_FALSE(pnid.empty());
    }

    Json account() const { return shop().controlGet("account", "mobile=13800000002"); }
    // A missing "sold" reads as -1, so the before/after comparisons fail visibly instead of
    // matching by chance.
    int sold() const { return shop().controlGet("period", "pn_id=" + pnid).value("sold", -1); }

    // A signed order request the way the client sends it.
    Json order(const std::string& endpoint, const std::string& channelKey, int total, int balance, int channel,
               const std::string& lineShares = "") const {
        // An empty lineShares means shares equal the total. For example, order(..., 30, 30, 0)
        // sends shop_num "30".
        return orderOfTexts(endpoint, channelKey, std::to_string(total), std::to_string(balance),
                            std::to_string(channel), lineShares.empty() ? std::to_string(total) : lineShares);
    }
    Json orderOfTexts(const std::string& endpoint, const std::string& channelKey, const std::string& total,
                      const std::string& balance, const std::string& channel, const std::string& lineShares) const {
        // Every amount travels as a string. "info" holds one line for the period found in SetUp.
        const Json body{{"info", {{{"pn_id", pnid}, {"shop_num", lineShares}}}},
                        {"total_pay", total},
                        {"balance_pay", balance},
                        {channelKey, channel},
                        {"u_id", uid}};
        // The signature covers uid, total, balance and channel in that order, but not shop_num or
        // pn_id. A share count that differs from the total therefore still arrives correctly
        // signed.
        const std::string sign = shop().sign({uid, total, balance, channel});
        // The endpoint name becomes the path. For example, "PAY_AIBEI" gives
        // /api/ios/sdk/PAY_AIBEI.php.
        return shop().post("/api/ios/sdk/" + endpoint + ".php", body.dump(), "application/json", sign).json();
    }

    // A wallet order text for a created order, signed with the merchant key of the sandbox; the
    // notice goes to `notifyBase` (the sandbox's own address unless given).
    std::string walletOrder(const Json& created, int fee, const std::string& notifyBase = "") const {
        // The text is a series of key="value" pairs. notify_url decides where the wallet service
        // sends its notice, and an empty notifyBase points it at the sandbox itself.
        const std::string text =
            "partner=\"2088000000000001\"&seller_id=\"sandbox-seller@shop.invalid\"&out_trade_no=\"" +
            created.value("out_trade_no", "") + "\"&subject=\"s\"&total_fee=\"" + std::to_string(fee) +
            "\"&notify_url=\"" + (notifyBase.empty() ? shop().baseUrl() : notifyBase) +
            "/api/ios/sdk/PAY_ZHIFUBAO_BACK.php\"";
        // The text is signed with the merchant private key from /payment-keys. If signing fails,
        // value_or leaves an empty signature.
        const auto signature = kit::RSASignature::sign(text, keys["merchant"].value("private", ""));
        // The signature is query-escaped because it is embedded in the quoted pair text.
        return text + "&sign=\"" + escapeQueryValue(signature.value_or("")) + "\"&sign_type=\"RSA\"";
    }

    // Transaction data for a created order, signed with the shop's key with the aggregator.
    std::string aggregatorOrder(const Json& created, int price) const {
        // cporderid ties the aggregator payment to the created order, and price is the channel
        // part as a string.
        const std::string transdata = Json{{"appid", "3000000001"},
                                           {"waresid", "1"},
                                           {"cporderid", created.value("out_trade_no", "")},
                                           {"price", std::to_string(price)},
                                           {"appuserid", uid},
                                           {"notifyurl", shop().baseUrl() + "/api/ios/sdk/PAY_AIBEI_BACK.php"}}
                                          .dump();
        // This is signed with the aggregator_app private key, and an empty string is used if
        // signing fails.
        const auto sign = kit::RSASignature::sign(transdata, keys["aggregator_app"].value("private", "")).value_or("");
        return "transdata=" + escapeQueryValue(transdata) + "&sign=" + escapeQueryValue(sign) + "&signtype=RSA";
    }

    // uid is reassigned by BuyingTheLastSharesStartsTheDraw so that its orders are signed as
    // another user.
    std::string uid;
    std::string pnid;
    Json keys;
};

TEST_F(SandboxPaymentTest, OptionsOfferTheConfiguredTypes) {
    const Json options =
        shop()
            .signedGet("PAY_OPTION", {{"version", "1_0_0"}, {"u_id", uid}},
                       {"u_id", "udid", "idfa", "yueyu", "phonecard", "networktype", "osversion", "version"})
            .json();
    EXPECT_EQ(options.value("succeed", ""), "1");
    // The exact array, in this order, is expected.
    EXPECT_EQ(options["pay_type"], Json::parse(R"(["zfbPay","wxPay"])"));
    EXPECT_FALSE(options.value("pay_note", "").empty());
}

TEST_F(SandboxPaymentTest, CoinOnlyOrderTakesCoinsAndGivesSharesWithNumbers) {
    const int before = sold();
    // 30 shares paid entirely in coins: 30 of the buyer's 50 coins, with 0 on the channel.
    const Json answer = order("PAY_ZHIFUBAO", "zfb_pay", 30, 30, 0);
    ASSERT_EQ(answer.value("succeed", ""), "1") << answer.dump();
    EXPECT_FALSE(answer.value("msg", "").empty());
    EXPECT_EQ(sold(), before + 30);
    const Json after = account();
    // 50 - 30 = 20 coins are left, and each of the 30 shares gets its own number.
    EXPECT_EQ(after.value("money", -1), 20);
    ASSERT_EQ(after["purchases"].size(), 1u);
    EXPECT_EQ(after["purchases"][0].value("shares", 0), 30);
    EXPECT_EQ(after["purchases"][0]["numbers"].size(), 30u);
}

TEST_F(SandboxPaymentTest, BadOrdersAreRefusedAndChangeNothing) {
    struct Case {
        const char* why;
        int total, balance, channel;
        std::string lineShares;
    };
    // The cases are 60 > 50 coins, 10 + 10 ≠ 30, -5 + 35 = 30 with a negative part, 20 shares
    // against a total of 30, and a negative count.
    const Case cases[] = {
        {"more coins than the buyer has", 60, 60, 0, ""}, {"parts that do not add up to the total", 30, 10, 10, ""},
        {"a negative coin part", 30, -5, 35, ""},         {"a total other than the shares", 30, 30, 0, "20"},
        {"a negative share count", -1, 0, -1, ""},
    };
    // before is read once, so a single case that sells anything shows up in the final comparison.
    const int before = sold();
    for (const Case& c : cases) {
        const Json answer = order("PAY_ZHIFUBAO", "zfb_pay", c.total, c.balance, c.channel, c.lineShares);
        EXPECT_EQ(answer.value("succeed", ""), "0") << c.why;
    }
    EXPECT_EQ(sold(), before);
    EXPECT_EQ(account().value("money", -1), 50);
}

TEST_F(SandboxPaymentTest, AmountsBeyondTheirBoundAreRefusedAndChangeNothing) {
    // This is the largest signed 64-bit value, 2^63 - 1.
    const std::string huge = "9223372036854775807";
    struct Case {
        const char* why;
        std::string total, balance, channel, lineShares;
    };
    // huge + huge overflows 64 bits. 1000000001 is one past the bound named in the case. Twenty
    // digits exceed the 19 digits of the largest 64-bit value.
    const Case cases[] = {
        {"coin and wallet parts whose sum overflows", "30", huge, huge, "30"},
        {"a total and share count past any bound", huge, "0", huge, huge},
        {"a wallet part one past the bound", "30", "0", "1000000001", "30"},
        {"a coin part of twenty digits", "30", "99999999999999999999", "0", "30"},
    };
    const int before = sold();
    for (const Case& c : cases) {
        // Each case is sent to both order endpoints, each with its own channel key.
        for (const auto& [endpoint, channelKey] : {std::pair{"PAY_ZHIFUBAO", "zfb_pay"}, {"PAY_AIBEI", "ab_pay"}}) {
            const Json answer = orderOfTexts(endpoint, channelKey, c.total, c.balance, c.channel, c.lineShares);
            EXPECT_EQ(answer.value("succeed", ""), "0") << c.why << " at " << endpoint << ": " << answer.dump();
        }
    }
    EXPECT_EQ(sold(), before);
    EXPECT_EQ(account().value("money", -1), 50);
    // A valid order still succeeds after all these refusals, so they left no broken state.
    EXPECT_EQ(order("PAY_ZHIFUBAO", "zfb_pay", 30, 30, 0).value("succeed", ""), "1") << "the shop still sells";
}

TEST_F(SandboxPaymentTest, WalletTellsOnlyItsOwnShopWhateverHostTheRequestNames) {
    // Another local server, where a crafted Host header would have sent the signed notice.
    httplib::Server other;
    // The counter is atomic because the handler runs on the serving thread while the test reads
    // it.
    std::atomic<int> told{0};
    other.Post(".*", [&told](const httplib::Request&, httplib::Response& response) {
        ++told;
        response.set_content(R"({"succeed":"1","msg":"success"})", "application/json");
    });
    // The server binds to any free loopback port, so it cannot clash with the sandbox.
    const int otherPort = other.bind_to_any_port("127.0.0.1");
    std::thread serving([&other] { other.listen_after_bind(); });
    while (!other.is_running()) std::this_thread::yield();
    const std::string otherHost = "127.0.0.1:" + std::to_string(otherPort);

    // 30 shares = 12 coins + 18 through the wallet.
    const Json created = order("PAY_ZHIFUBAO", "zfb_pay", 30, 12, 18);
    httplib::Client client(shop().baseUrl());
    // Both the Host header and notify_url name the other server. The sandbox must still send its
    // notice only to its own address.
    const auto crafted =
        client.Post("/service/wallet/pay", {{"Host", otherHost}},
                    Json{{"order", walletOrder(created, 18, "http://" + otherHost)}}.dump(), "application/json");
    // The server is stopped and joined before any ASSERT, so that an early return cannot leave a
    // joinable std::thread to be destroyed.
    other.stop();
    serving.join();
    ASSERT_TRUE(crafted);
    EXPECT_EQ(told, 0);
    EXPECT_NE(Json::parse(crafted->body)["result"].value("resultStatus", ""), "9000");
    EXPECT_EQ(account().value("money", -1), 50);

    // The same order still pays through the shop's own notify address.
    const Json paid = shop().post("/service/wallet/pay", Json{{"order", walletOrder(created, 18)}}.dump()).json();
    // 50 - 12 = 38 coins once the same order is paid through the shop's own notify address.
    EXPECT_EQ(paid["result"].value("resultStatus", ""), "9000");
    EXPECT_EQ(account().value("money", -1), 38);
}

TEST_F(SandboxPaymentTest, WalletOutcomesSettleOnlyAPaymentAndSignTheResult) {
    struct Case {
        const char* outcome;
        const char* status;
        bool settled;
        bool verifies;
    };
    const Case cases[] = {
        {"paid", "9000", true, true},
        {"forged", "9000", false, false},
        {"cancelled", "6001", false, false},
        {"failed", "4000", false, false},
    };
    for (const Case& c : cases) {
        // The sandbox is reset for each case, so one case's sale or coin change cannot carry into
        // the next.
        shop().control("reset");
        shop().control("payment", {{"outcome", c.outcome}});
        const int before = sold();
        const Json created = order("PAY_ZHIFUBAO", "zfb_pay", 30, 12, 18);
        ASSERT_EQ(created.value("succeed", ""), "1") << created.dump();
        // Creating the order sells nothing. Shares are counted only when the payment settles.
        EXPECT_EQ(sold(), before) << "nothing is sold before the payment";
        const Json paid = shop().post("/service/wallet/pay", Json{{"order", walletOrder(created, 18)}}.dump()).json();
        const Json result = paid["result"];
        EXPECT_EQ(result.value("resultStatus", ""), c.status) << c.outcome;
        EXPECT_EQ(sold(), c.settled ? before + 30 : before) << c.outcome;
        // A settled payment takes the 12-coin part: 50 - 12 = 38.
        EXPECT_EQ(account().value("money", -1), c.settled ? 38 : 50) << c.outcome;
        // Only status 9000 returns a signed result text to check.
        if (std::string(c.status) != "9000") continue;
        const std::string text = result.value("result", "");
        // The marker has 23 characters. The signature starts right after it and ends before the
        // text's final quote, hence the length size - marker - 24.
        const size_t marker = text.find("&sign_type=\"RSA\"&sign=\"");
        ASSERT_NE(marker, std::string::npos);
        const std::string signature = text.substr(marker + 23, text.size() - marker - 24);
        // The "forged" outcome still reports 9000, but its text must fail verification with the
        // wallet public key.
        EXPECT_EQ(kit::RSASignature::verify(text.substr(0, marker), signature, keys["wallet"].value("public", "")),
                  c.verifies)
            << c.outcome;
    }
}

TEST_F(SandboxPaymentTest, WalletRefusesAnOrderNotSignedByTheMerchantAndNoResultIsNull) {
    const Json created = order("PAY_ZHIFUBAO", "zfb_pay", 30, 12, 18);
    std::string forged = walletOrder(created, 18);
    // `total_fee="18"` is 14 characters. Changing the fee after signing breaks the merchant
    // signature, so the service answers 4000.
    forged.replace(forged.find("total_fee=\"18\""), 14, "total_fee=\"1\"");
    EXPECT_EQ(
        shop().post("/service/wallet/pay", Json{{"order", forged}}.dump()).json()["result"].value("resultStatus", ""),
        "4000");
    // With outcome "none" the service returns no result at all, only the chosen return mode.
    shop().control("payment", {{"outcome", "none"}, {"return", "address"}});
    const Json none = shop().post("/service/wallet/pay", Json{{"order", walletOrder(created, 18)}}.dump()).json();
    EXPECT_TRUE(none["result"].is_null());
    EXPECT_EQ(none.value("return", ""), "address");
    EXPECT_EQ(account().value("money", -1), 50);
}

TEST_F(SandboxPaymentTest, NoticesWithoutTheServiceSignatureOrPaidTwiceAreRefused) {
    const Json created = order("PAY_ZHIFUBAO", "zfb_pay", 30, 12, 18);
    Json notice{
        {"out_trade_no", created.value("out_trade_no", "")}, {"total_fee", "18"}, {"trade_status", "TRADE_SUCCESS"}};
    const std::string text =
        "out_trade_no=" + created.value("out_trade_no", "") + "&total_fee=18&trade_status=TRADE_SUCCESS";
    // A notice signed with the merchant key is refused. Only the wallet service's key is accepted.
    notice["sign"] = kit::RSASignature::sign(text, keys["merchant"].value("private", "")).value_or("");
    EXPECT_EQ(shop().post("/api/ios/sdk/PAY_ZHIFUBAO_BACK.php", notice.dump()).json().value("succeed", ""), "0");
    notice["sign"] = kit::RSASignature::sign(text, keys["wallet"].value("private", "")).value_or("");
    EXPECT_EQ(shop().post("/api/ios/sdk/PAY_ZHIFUBAO_BACK.php", notice.dump()).json().value("succeed", ""), "1");
    // The same correctly signed notice sent a second time is refused.
    EXPECT_EQ(shop().post("/api/ios/sdk/PAY_ZHIFUBAO_BACK.php", notice.dump()).json().value("succeed", ""), "0");
    EXPECT_EQ(account().value("money", -1), 38) << "coins are taken once";
}

TEST_F(SandboxPaymentTest, AggregatorPaymentSettlesThroughItsNoticeAndSignsWithThePlatformKey) {
    const Json created = order("PAY_AIBEI", "ab_pay", 30, 12, 18);
    ASSERT_EQ(created.value("succeed", ""), "1") << created.dump();
    const Json paid =
        shop().post("/service/aggregator/pay", Json{{"transdata", aggregatorOrder(created, 18)}}.dump()).json();
    // status 0 means the aggregator payment went through, and its notice took 12 coins.
    EXPECT_EQ(paid.value("status", -2), 0) << paid.dump();
    EXPECT_EQ(account().value("money", -1), 38);
    EXPECT_FALSE(paid["result"].value("Signature", "").empty());
}

TEST_F(SandboxPaymentTest, PaidResultsAreKeptForLaterAndAReplayHandsTheLastBackPayingNothing) {
    struct Case {
        const char* service;
        const char* orderEndpoint;
        const char* channelKey;
    };
    for (const Case& c : {Case{"wallet", "PAY_ZHIFUBAO", "zfb_pay"}, Case{"aggregator", "PAY_AIBEI", "ab_pay"}}) {
        SCOPED_TRACE(c.service);
        const bool wallet = std::string(c.service) == "wallet";
        // Every call creates a fresh order for 30 shares (12 coins + 18) and pays its 18.
        const auto pay = [&] {
            const Json created = order(c.orderEndpoint, c.channelKey, 30, 12, 18);
            const Json body =
                wallet ? Json{{"order", walletOrder(created, 18)}} : Json{{"transdata", aggregatorOrder(created, 18)}};
            return shop().post(std::string("/service/") + c.service + "/pay", body.dump()).json();
        };
        shop().control("reset");
        // A replay with nothing kept yet gives a null result from the wallet and status -1 from
        // the aggregator.
        shop().control("payment", {{"outcome", "replay"}});
        const Json nothingYet = pay();
        if (wallet)
            EXPECT_TRUE(nothingYet["result"].is_null()) << nothingYet.dump();
        else
            EXPECT_EQ(nothingYet.value("status", 0), -1) << nothingYet.dump();
        EXPECT_EQ(account().value("money", -1), 50) << "a replay of nothing pays nothing";

        // Paid, and the wallet application stays open: the result is kept, none comes back yet.
        shop().control("payment", {{"outcome", "paid"}, {"return", "later"}});
        const Json paid = pay();
        EXPECT_EQ(account().value("money", -1), 38);
        const Json kept = shop().controlGet("payment-results")[c.service];
        ASSERT_EQ(kept.size(), 1u);
        if (wallet)
            EXPECT_TRUE(paid["result"].is_null()) << paid.dump();
        else
            EXPECT_EQ(paid["result"], kept[0]);

        // A later order gets the kept result again, and stays unpaid.
        shop().control("payment", {{"outcome", "replay"}, {"return", "callback"}});
        const Json replayed = pay();
        EXPECT_EQ(replayed["result"], kept[0]);
        EXPECT_EQ(account().value("money", -1), 38);
        EXPECT_EQ(shop().controlGet("payment-results")[c.service].size(), 1u);
    }
}

TEST_F(SandboxPaymentTest, BuyingTheLastSharesStartsTheDraw) {
    // The rich user has enough coins to buy every share left, whatever the seed has sold.
    shop().control("user", {{"mobile", "13900000009"}, {"coins", 100000}});
    const Json rich = shop().controlGet("account", "mobile=13900000009");
    const Json period = shop().controlGet("period", "pn_id=" + pnid);
    // left is the number of unsold shares. For example, num 100 with sold 40 gives 60.
    const int left = period.value("num", 0) - period.value("sold", 0);
    // Orders from here on are built and signed for the rich user.
    uid = rich.value("u_id", "");
    const Json answer = order("PAY_ZHIFUBAO", "zfb_pay", left, left, 0);
    ASSERT_EQ(answer.value("succeed", ""), "1") << answer.dump();
    const Json closed = shop().controlGet("period", "pn_id=" + pnid);
    EXPECT_TRUE(closed.value("closed", false));
    EXPECT_FALSE(closed.value("lucky", "").empty());
}

}  // namespace
