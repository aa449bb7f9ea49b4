// A genuine payment result counts only for the awaited order it answers, only once, and within a
// day; the aggregator's and the wallet's results alike, whether the screen that handed the order
// over hears it or the wallet returns it by address.

#include "support/PaymentScreenFixture.h"

#include "shop/AwaitedOrders.h"
#include "shop/PaymentReactions.h"
#include "ui/CustomDialogView.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"

#include <optional>
#include <string>
#include <utility>

namespace {

using Kind = std::optional<PaymentKind>;

class PaymentOrderBindingTest : public PaymentScreenFixture {
protected:
    enum class Path { aggregatorToScreen, walletToScreen, walletByAddress };

    // A result of `order` for `amount` as the channel of `path` signs it, paid or not.
    static kit::Json resultOf(Path path, const std::string& order, const std::string& amount, bool paid) {
        if (path == Path::aggregatorToScreen) {
            const kit::Json transaction = {{"cporderid", order}, {"money", amount}, {"result", paid ? "0" : "1"}};
            return {{"Signature", aggregatorSignature(transaction.dump(), aggregatorPlatformKeys())}};
        }
        const std::string text = "partner=\"2088\"&out_trade_no=\"" + order + "\"&total_fee=\"" + amount +
                                 "\"&success=\"" + (paid ? "true" : "false") + "\"";
        kit::Json result = walletPaid(text, text);
        if (!paid) result["resultStatus"] = "6001";
        return result;
    }

    static void deliver(Path path, const kit::Json& result, const std::string& handedOver) {
        switch (path) {
            case Path::aggregatorToScreen:
                return PaymentReactions::aggregatorResult(0, result, handedOver);
            case Path::walletToScreen:
                return PaymentReactions::walletResult(result, PaymentReactions::WalletListener::purchase, handedOver);
            case Path::walletByAddress:
                return PaymentReactions::walletResult(result, PaymentReactions::WalletListener::returnAddress,
                                                      std::nullopt);
        }
    }

    // The kind announced since the last call, or nothing; fails when more than one was.
    Kind announced() {
        Kind kind;
        EXPECT_LE(purchases + topUps, 1);
        if (purchases) kind = PaymentKind::purchase;
        if (topUps) kind = PaymentKind::topUp;
        purchases = topUps = 0;
        return kind;
    }
    // The refusal on screen, closed: a platform alert or an untitled dialog; "" when none.
    std::string refusal() {
        std::string message = alertMessage();
        closeAlert();
        if (!openDialogs().empty()) {
            message = dialogMessage();
            answerDialog(openDialogs().front()->buttonTitleList().front());
        }
        return message;
    }

    int purchases = 0, topUps = 0;
    kit::Observation paid = kit::NotificationCenter::defaultCenter().observe("PaySucceedNotification",
                                                                             [this](const kit::Json&) { ++purchases; });
    kit::Observation toppedUp =
        kit::NotificationCenter::defaultCenter().observe("topUpSucceedShow", [this](const kit::Json&) { ++topUps; });
};

TEST_F(PaymentOrderBindingTest, AResultPaysOnlyTheAwaitedOrderItAnswersOnceWithinADay) {
    constexpr double day = AwaitedOrders::lifetimeSeconds;
    struct Case {
        const char* why;
        std::string order, amount;  // what the result says it paid
        bool paid;
        std::string handedOver;  // the order the listening screen handed over
        double after;            // seconds from the hand-overs to the result
        bool replay;             // the same result came, and counted, once before
        Kind toScreen, byAddress;
    };
    // A top-up TU1 of 20 was handed over, then the purchase SB2 of 20, whose screen listens.
    const Case cases[] = {
        {"its own order", "SB2", "20", true, "SB2", 0, false, PaymentKind::purchase, PaymentKind::purchase},
        {"another awaited order", "TU1", "20", true, "SB2", 0, false, {}, PaymentKind::topUp},
        {"the wrong amount", "SB2", "200", true, "SB2", 0, false, {}, {}},
        {"not paid", "SB2", "20", false, "SB2", 0, false, {}, {}},
        {"a replay", "SB2", "20", true, "SB2", 0, true, {}, {}},
        {"a day later", "SB2", "20", true, "SB2", day, false, {}, {}},
        {"just within the day", "SB2", "20", true, "SB2", day - 1, false, PaymentKind::purchase, PaymentKind::purchase},
        {"an order never handed over", "SB9", "20", true, "SB9", 0, false, {}, {}},
    };
    const std::pair<Path, const char*> paths[] = {{Path::aggregatorToScreen, "aggregator, to the screen"},
                                                  {Path::walletToScreen, "wallet, to the screen"},
                                                  {Path::walletByAddress, "wallet, by return address"}};
    for (const auto& [path, pathName] : paths) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.why << " (" << pathName << ")");
            AwaitedOrders::await("TU1", "20", PaymentKind::topUp);
            AwaitedOrders::await("SB2", "20", PaymentKind::purchase);
            advance(c.after);
            const kit::Json result = resultOf(path, c.order, c.amount, c.paid);
            if (c.replay) {
                deliver(path, result, c.handedOver);
                ASSERT_EQ(announced(), PaymentKind::purchase) << "the first time counts";
            }
            deliver(path, result, c.handedOver);
            const Kind expected = path == Path::walletByAddress ? c.byAddress : c.toScreen;
            EXPECT_EQ(announced(), expected);
            const std::string refused = path == Path::aggregatorToScreen ? "交易失败"
                                        : c.paid                         ? "交易异常"
                                                                         : "交易失败";
            EXPECT_EQ(refusal(), expected ? "" : refused);
            advance(day);  // what is left waiting expires before the next case
        }
    }
}

TEST_F(PaymentOrderBindingTest, AFewOrdersWaitAcrossARestartAndTheOldestGoFirst) {
    const auto number = [](std::size_t i) { return "TU" + std::to_string(i); };
    for (std::size_t i = 0; i <= AwaitedOrders::capacity; ++i) {
        AwaitedOrders::await(number(i), "10", PaymentKind::topUp);
        advance(60);
    }
    AwaitedOrders::await("", "10", PaymentKind::topUp);  // an order without a number is not kept
    kit::UserDefaults::standard().open(dataDirectory);
    EXPECT_FALSE(AwaitedOrders::settle(number(0), "10")) << "the oldest made room";
    for (std::size_t i = 1; i <= AwaitedOrders::capacity; ++i)
        EXPECT_EQ(AwaitedOrders::settle(number(i), "10").value().kind, PaymentKind::topUp) << i;
    EXPECT_FALSE(AwaitedOrders::settle("", "10"));

    // A store that holds something else awaits nothing, and takes new orders.
    for (const kit::Json& stored : {kit::Json("x"), kit::Json::array({1, {{"out_trade_no", "TU1"}}})}) {
        kit::UserDefaults::standard().set("awaitedOrders", stored);
        EXPECT_FALSE(AwaitedOrders::settle("TU1", "10"));
        AwaitedOrders::await("TU1", "10", PaymentKind::purchase);
        EXPECT_EQ(AwaitedOrders::settle("TU1", "10").value().kind, PaymentKind::purchase);
    }
}

}  // namespace
