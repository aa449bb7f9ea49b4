/*
 * Drives the top-up screen through its public accessors, its named controls and a scripted
 * transport, and checks what it sends and shows. Each test opens a fresh screen on the user-centre
 * tab with open(), acts on it with tap-level helpers, lets queued work run with drain(), and then
 * reads the recorded requests, dialogs and alerts. leave() pops the tab back to its root and
 * clears the recorded requests, so looped cases count only their own orders. Replies are routed
 * per path before open() or submit(). Options are read when the screen opens, and orders and
 * payment replies are read after submit.
 */
#include "support/PaymentScreenFixture.h"

#include "shop/AwaitedOrders.h"
#include "shop/TopUpSuccessOverTabs.h"
#include "shop/TopUpViewController.h"
#include "ui/CustomDialogView.h"
#include "ui/Style.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/services/AggregatorClient.h"
#include "kit/ui/Keyboard.h"

namespace {

// Index of the tab every screen is pushed onto; stack(userCentreTab) is what the tests inspect to
// see whether the screen stayed or left.
constexpr int userCentreTab = 4;
// A reply that creates an order; its out_trade_no matches the cporderid inside the signed payment
// data, which is the order AwaitedOrders::settle is later asked about.
const kit::Json kCreatedOrder = {{"succeed", "1"}, {"out_trade_no", "TU1"}, {"name", "充值"}, {"description", "d"}};

class TopUpViewControllerTest : public PaymentScreenFixture {
protected:
    // The default options hold six amounts with "other" last and three types. The order route
    // refuses by default, so a test that submits without rerouting gets the refusal dialog.
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        offer({"10", "20", "50", "100", "200", "other"}, {"zfbPay", "wxPay", "jdPay"});
        transport->routeJson("PAY_TOPUP.php", {{"succeed", "0"}, {"msg", "下单失败"}});
    }

    // Replaces the options reply; it takes effect for the next open(), since the screen reads the
    // options while opening.
    void offer(const kit::Json& amounts, const kit::Json& types) {
        transport->routeJson("PAY_OPTION.php",
                             {{"succeed", "1"}, {"pay_type", types}, {"pay_val", amounts}, {"pay_note", "充值说明"}});
    }

    // drain() lets the options request finish, so the amount grid and type rows exist when the
    // screen is returned.
    std::shared_ptr<TopUpViewController> open() {
        auto screen = TopUpViewController::create();
        push(screen, userCentreTab);
        drain();
        return screen;
    }

    // Types into the free field, leaving the keyboard up.
    static void typeFree(TopUpViewController& screen, const std::string& text) {
        ASSERT_TRUE(screen.moneyText());
        ASSERT_TRUE(kit::test::tap(screen.moneyText()));
        // With empty text the field is only tapped, which is still enough to make the free entry
        // the chosen amount.
        if (!text.empty()) {
            ASSERT_TRUE(kit::test::type(screen.moneyText(), text));
        }
    }

    void submit(TopUpViewController& screen) {
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen.view(), TopUpViewController::submitIdentifier)));
        drain();
    }

    // Taps the row of payment type `type`, as a person would.
    void choose(TopUpViewController& screen, int type) {
        // The position in this array is the type index, so type must be 0, 1 or 2; the check
        // confirms the screen's chosen index follows the tapped row.
        const char* names[] = {"zfbPay", "wxPay", "jdPay"};
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen.view(), names[type])));
        EXPECT_EQ(screen.paySelectIndex(), type);
    }

    // The pop is not animated and one second is advanced so it completes; clearing requests keeps
    // later counts per case.
    void leave() {
        stack(userCentreTab)->popToRootViewController(false);
        advance(1);
        transport->clearRequests();
    }
};

TEST_F(TopUpViewControllerTest, AmountGridChoosesTheFirstAmountAndSendsItSigned) {
    auto screen = open();
    const double s = scaled(1);
    auto panel = screen->topUpBGView()->subviews().front();
    // With no amounts the panel is 85 scaled points high; the six amounts here add another 40.
    EXPECT_DOUBLE_EQ(panel->frame().height, (40 + 85) * s);
    EXPECT_EQ(screen->selectIndex(), 0);
    // The free field sits exactly where the sixth cell, the "other" entry at index 5, is laid out.
    EXPECT_EQ(kit::test::findTag(panel, TopUpViewController::amountTagBase + 5)->frame(), screen->moneyText()->frame());
    EXPECT_TRUE(kit::test::findText(screen->view(), "充值说明"));
    EXPECT_TRUE(kit::test::findText(screen->view(), "2、选择支付方式"));
    for (const char* type : {"zfbPay", "wxPay", "jdPay"})
        EXPECT_TRUE(kit::test::findIdentifier(screen->view(), type)) << type;

    submit(*screen);
    const auto orders = transport->requestsTo("PAY_TOPUP.php");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_TRUE(orders[0].url.ends_with("/api/ios/sdk/PAY_TOPUP.php?u_id=7&money=10&type=zfbPay")) << orders[0].url;
    // The sign covers user id, amount and type joined: 7, 10 and zfbPay give "710zfbPay".
    EXPECT_EQ(orders[0].header("sign"), signOf("710zfbPay"));
    // The default route refuses the order, so the server's message is shown and must be closed
    // before the next tap.
    EXPECT_EQ(dialogMessage(), "下单失败");
    answerDialog("知道了");

    // Another amount and another type.
    ASSERT_TRUE(kit::test::tapText(screen->view(), "100"));
    // Choosing the second row switches the type sent in the next order from zfbPay to wxPay.
    choose(*screen, 1);
    submit(*screen);
    EXPECT_TRUE(transport->requestsTo("PAY_TOPUP.php").back().url.ends_with("money=100&type=wxPay"));
}

TEST_F(TopUpViewControllerTest, PaymentTypeRowsAreListedByTheirTypeAndEveryControlHasAName) {
    auto screen = open();
    // The console dump lists the names of the reachable controls; the selection-mark image names
    // must not appear as controls.
    const std::vector<std::string> controls = console("dump")["controls"];
    const auto listed = [&](const char* id) {
        return std::find(controls.begin(), controls.end(), id) != controls.end();
    };
    for (const char* type : {"zfbPay", "wxPay", "jdPay"}) EXPECT_TRUE(listed(type)) << type;
    for (const char* mark : {"selected@3x", "noselected@3x"}) EXPECT_FALSE(listed(mark)) << mark;
    EXPECT_EQ(namelessControls(), std::vector<std::string>{});
    // A control can be tapped by its name through the console, and this tap selects the third
    // type.
    EXPECT_EQ(console("tap #jdPay")["ok"], true);
    EXPECT_EQ(screen->paySelectIndex(), 2);
}

TEST_F(TopUpViewControllerTest, FreeAmountIsTakenAsItsWholeValueAtSubmit) {
    struct Case {
        const char* typed;
        const char* money;  // nullptr: refused with the missing-amount message
    };
    // Empty, zero and negative entries are refused before any request. Otherwise the leading whole
    // number is sent, so "007" sends 7, "12abc" sends 12 and "5&x=1" sends 5, keeping the extra
    // text out of the query.
    const Case cases[] = {{"", nullptr},   {"0", nullptr}, {"-5", nullptr}, {"007", "7"},
                          {"12abc", "12"}, {"150", "150"}, {"5&x=1", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto screen = open();
        typeFree(*screen, c.typed);
        // Typing in the free field selects index 5, the position of "other" in the default list.
        EXPECT_EQ(screen->selectIndex(), 5);
        submit(*screen);
        const auto orders = transport->requestsTo("PAY_TOPUP.php");
        if (!c.money) {
            EXPECT_TRUE(orders.empty());
            EXPECT_EQ(dialogMessage(), TopUpViewController::missingAmountMessage);
            answerDialog("确定");
        } else {
            ASSERT_EQ(orders.size(), 1u);
            EXPECT_TRUE(orders[0].url.ends_with(std::string("money=") + c.money + "&type=zfbPay")) << orders[0].url;
            EXPECT_EQ(orders[0].header("sign"), signOf(std::string("7") + c.money + "zfbPay"));
            // The settled amount is also kept on the screen, and it matches what was sent and
            // signed.
            EXPECT_EQ(screen->totalMoney(), c.money);
            answerDialog("知道了");
        }
        // Each case opens its own screen; leaving clears the requests so the next case sees an
        // empty order list.
        leave();
    }
}

TEST_F(TopUpViewControllerTest, ClosingTheKeyboardSettlesTheFreeAmount) {
    auto screen = open();
    // When the keyboard closes, the field is rewritten: zero and empty both become 1, and "007"
    // loses its leading zeros.
    for (const auto& [typed, shown] : {std::pair{"0", "1"}, {"007", "7"}, {"", "1"}}) {
        typeFree(*screen, typed);
        screen->view()->endEditing();
        EXPECT_EQ(screen->moneyText()->text(), shown) << typed;
        // The field is emptied so that the next pair starts from nothing.
        screen->moneyText()->setText("");
    }
    // Choosing a listed amount again takes it, whatever the field holds.
    ASSERT_TRUE(kit::test::tapText(screen->view(), "20"));
    // "20" is the second listed amount, so its index is 1.
    EXPECT_EQ(screen->selectIndex(), 1);
}

TEST_F(TopUpViewControllerTest, FreeEntryIsFoundByItsTextAndAListWithoutAmountsOffersNothing) {
    struct Case {
        const char* why;
        kit::Json amounts;
        bool hasField;
        int freeIndex;
    };
    const Case cases[] = {
        {"other first", {"other", "10", "20"}, true, 0},
        {"no other", {"10", "20"}, false, -1},
        {"no amounts", kit::Json::array(), false, -1},
        {"not a list", "10,20", false, -1},
    };
    const double s = scaled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        offer(c.amounts, {"zfbPay"});
        auto screen = open();
        // The free field exists only when the list holds an "other" entry; a string instead of a
        // list counts as no amounts.
        EXPECT_EQ(static_cast<bool>(screen->moneyText()), c.hasField);
        if (c.hasField) {
            typeFree(*screen, "30");
            // The free entry's index is wherever "other" stands, here 0 because it comes first.
            EXPECT_EQ(screen->selectIndex(), c.freeIndex);
            submit(*screen);
            EXPECT_TRUE(transport->requestsTo("PAY_TOPUP.php").back().url.ends_with("money=30&type=zfbPay"));
            answerDialog("知道了");
        } else if (screen->moneyArr().count() == 0) {
            // With no amounts the panel keeps only its base height and heading, and submitting
            // sends nothing and opens no dialog.
            EXPECT_DOUBLE_EQ(screen->topUpBGView()->subviews().front()->frame().height, 85 * s);
            EXPECT_TRUE(kit::test::findText(screen->view(), "1、选择充值金额"));
            submit(*screen);
            EXPECT_TRUE(transport->requestsTo("PAY_TOPUP.php").empty());
            EXPECT_TRUE(openDialogs().empty());
        }
        leave();
    }
}

TEST_F(TopUpViewControllerTest, OneOrderAtATime) {
    transport->route("PAY_TOPUP.php", [](const kit::HttpRequest&) { return failure("timed out"); });
    auto screen = open();
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), TopUpViewController::submitIdentifier)));
    // A second submit while the first order is pending is ignored, and the busy flag reads true
    // until the failure has been handled.
    screen->submitTopUpClick();
    EXPECT_TRUE(screen->isRequest());
    drain();
    EXPECT_EQ(transport->requestsTo("PAY_TOPUP.php").size(), 1u);
    EXPECT_FALSE(screen->isRequest());
    EXPECT_EQ(dialogMessage(), "支付请求失败，请稍后重试");
}

TEST_F(TopUpViewControllerTest, OrderRefusalsAndOptionFailuresSayWhy) {
    struct Case {
        const char* why;
        kit::HttpResponse reply;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {"refused without a message", answer(200, "application/json", R"({"succeed":"0"})"), "", "知道了"},
        {"not a dictionary", answer(200, "application/json", R"(["x"])"), "支付请求失败，请稍后重试！", "确定"},
        {"failed", failure("offline"), "支付请求失败，请稍后重试", "确定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        transport->route("PAY_TOPUP.php", c.reply);
        auto screen = open();
        submit(*screen);
        // A refusal without a message still shows a dialog, with an empty text. A reply that is
        // not a dictionary and a transport failure each show a different message with a different
        // button.
        EXPECT_EQ(dialogMessage(), c.message);
        answerDialog(c.button);
        // None of these order failures closes the screen.
        EXPECT_EQ(stack(userCentreTab)->topViewController(), screen);
        leave();
    }
    // Options that cannot be read close the screen once their dialog is closed.
    transport->route("PAY_OPTION.php", answer(200, "application/json", R"("busy")"));
    open();
    // The options reply is a bare string, so the screen reports a loading error, and closing that
    // dialog pops it.
    EXPECT_EQ(dialogMessage(), "信息加载出错，请稍后重试！");
    answerDialog("确定");
    EXPECT_EQ(stack(userCentreTab)->viewControllers().size(), 1u);
}

TEST_F(TopUpViewControllerTest, WalletTypeGoesToTheWalletAndEveryOtherTypeToTheAggregator) {
    transport->routeJson("PAY_TOPUP.php", kCreatedOrder);
    transport->routeJson("/service/wallet/pay", {{"result", nullptr}, {"return", "callback"}});
    transport->routeJson("/service/aggregator/pay", {{"status", 99}, {"result", kit::Json::object()}});
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        // Reset before each round, so that the change to "2" made by the wallet path is seen only
        // in the wallet case.
        kit::UserDefaults::standard().set("zfbPayType", "1");
        auto screen = open();
        // Opening the screen configures the shared aggregator client with this app id.
        EXPECT_EQ(kit::AggregatorClient::shared().appId(), "3000000001");
        typeFree(*screen, "150");
        choose(*screen, type);
        submit(*screen);
        drain();
        const auto wallet = transport->requestsTo("/service/wallet/pay");
        const auto aggregator = transport->requestsTo("/service/aggregator/pay");
        if (type == 0) {
            ASSERT_EQ(wallet.size(), 1u);
            EXPECT_TRUE(aggregator.empty());
            // The wallet order is a quoted key="value" string carrying the amount and the wallet
            // notify address.
            const std::string order = kit::Json::parse(wallet[0].body).value("order", "");
            EXPECT_NE(
                order.find("&total_fee=\"150\"&notify_url=\"http://shop.test/api/ios/sdk/PAY_TOPUP_BACK_ZFB.php\""),
                std::string::npos)
                << order;
            EXPECT_EQ(kit::UserDefaults::standard().string("zfbPayType"), "2");
            answerDialog("知道了");
        } else {
            ASSERT_EQ(aggregator.size(), 1u);
            EXPECT_TRUE(wallet.empty());
            // The aggregator body wraps a form-encoded transdata field, and that field in turn
            // holds JSON with the price and the aggregator notify address.
            const auto fields = kit::decodeFormFields(kit::Json::parse(aggregator[0].body).value("transdata", ""));
            const kit::Json order = kit::Json::parse(fields.at("transdata"));
            EXPECT_EQ(order.value("price", ""), "150");
            EXPECT_EQ(order.value("notifyurl", ""), "http://shop.test/api/ios/sdk/PAY_TOPUP_BACK_AB.php");
            // Only the wallet path rewrites the stored zfbPayType; the aggregator path leaves it
            // at "1".
            EXPECT_EQ(kit::UserDefaults::standard().string("zfbPayType"), "1");
            closeAlert();
        }
        leave();
    }
}

TEST_F(TopUpViewControllerTest, PaymentResultsDecideWhatTheTopUpShows) {
    // For the forged case, walletPaid is given this string with one trailing space added as its
    // first argument, which must be turned down as an error.
    const std::string paid = "partner=\"2088\"&out_trade_no=\"TU1\"&total_fee=\"10\"&success=\"true\"";
    const std::string paidData = R"({"cporderid":"TU1","money":"10","result":0})";
    struct Case {
        const char* why;
        int type;  // 0 wallet, 1 aggregator
        kit::Json reply;
        const char* dialog;  // the untitled dialog shown, "" for none
        const char* button;
        const char* alert;  // the platform alert shown, "" for none
    };
    const Case cases[] = {
        {"wallet: no record", 0, {{"result", nullptr}}, "交易异常", "知道了", ""},
        {"wallet: cancelled", 0, {{"result", {{"resultStatus", "6001"}}}}, "交易失败", "知道了", ""},
        {"wallet: forged", 0, {{"result", walletPaid(paid + " ", paid)}}, "交易错误", "确定", ""},
        {"wallet: verified", 0, {{"result", walletPaid(paid, paid)}}, "充值成功", "确定", ""},
        {"aggregator: failed", 1, {{"status", -1}, {"result", {{"ErrorMsg", "余额不足"}}}}, "", "", "余额不足"},
        {"aggregator: cancelled", 1, {{"status", 99}, {"result", kit::Json::object()}}, "", "", "交易失败"},
        {"aggregator: bad signature",
         1,
         {{"status", 0}, {"result", {{"Signature", aggregatorSignature(paidData, aggregatorAppKeys())}}}},
         "",
         "",
         "交易失败"},
        {"aggregator: verified",
         1,
         {{"status", 0}, {"result", {{"Signature", aggregatorSignature(paidData, aggregatorPlatformKeys())}}}},
         "充值成功",
         "确定",
         ""},
    };
    transport->routeJson("PAY_TOPUP.php", kCreatedOrder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both payment routes get the same reply, but only the route of the chosen type is called.
        transport->routeJson("/service/wallet/pay", c.reply);
        transport->routeJson("/service/aggregator/pay", c.reply);
        auto screen = open();
        choose(*screen, c.type);
        submit(*screen);
        drain();
        // Aggregator failures show a platform alert and no dialog, while wallet results and
        // aggregator success show an untitled dialog.
        EXPECT_EQ(alertMessage(), c.alert);
        closeAlert();
        if (*c.dialog) {
            EXPECT_EQ(dialogMessage(), c.dialog);
            answerDialog(c.button);
        } else {
            EXPECT_TRUE(openDialogs().empty());
        }
        // Only the success dialog leads away from the screen; every other outcome keeps it on top.
        const bool succeeded = std::string(c.dialog) == "充值成功";
        // Success leaves for the user centre with its tab bar; a failure keeps the screen.
        EXPECT_EQ(stack(userCentreTab)->topViewController() == screen, !succeeded);
        if (succeeded) {
            EXPECT_FALSE(tabs->isTabBarHidden());
        }
        leave();
    }
}

TEST_F(TopUpViewControllerTest, AResultThatComesAfterTheUserLeftStillShowsOnceAndRefreshesTheCoins) {
    const std::string paidData = R"({"cporderid":"TU1","money":"10","result":0})";
    transport->routeJson("PAY_TOPUP.php", kCreatedOrder);
    transport->routeJson(
        "/service/aggregator/pay",
        {{"status", 0}, {"result", {{"Signature", aggregatorSignature(paidData, aggregatorPlatformKeys())}}}});
    // Kept alive for the whole test, so that a result arriving after the screen is gone is still
    // shown over the tabs.
    TopUpSuccessOverTabs overTabs(tabs);
    int refreshes = 0;
    auto watch = kit::NotificationCenter::defaultCenter().observe("GetUserInfoNotification",
                                                                  [&](const kit::Json&) { ++refreshes; });
    // The same paid result is run twice, once after the user has left the screen and once while
    // the screen is still open.
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "the user left the top-up screen" : "the top-up screen is open");
        std::weak_ptr<TopUpViewController> gone;
        {
            auto screen = open();
            gone = screen;
            choose(*screen, 1);
            // Responses are held: releasing one lets the order reply through, so the aggregator is
            // called, but its answer stays queued.
            transport->holdResponses(true);
            submit(*screen);
            ASSERT_TRUE(transport->release());  // the order, handed to the aggregator, whose answer waits
            drain();
            ASSERT_EQ(transport->requestsTo("/service/aggregator/pay").size(), 1u);
            if (left) leave();
        }
        // After leaving, nothing else holds the screen, so the late answer must be handled without
        // it.
        EXPECT_EQ(gone.expired(), left);
        const auto shownBefore = stack(userCentreTab)->viewControllers();
        transport->releaseAll();
        transport->holdResponses(false);
        drain();
        ASSERT_EQ(openDialogs().size(), 1u) << "one success dialog";
        EXPECT_EQ(dialogMessage(), "充值成功");
        // The coins are refreshed only when the screen is gone. In both cases the success dialog
        // appears once and the order counts as settled, so settling it again returns false.
        EXPECT_EQ(refreshes, left ? 1 : 0) << "the coins are asked for again over the tabs";
        EXPECT_FALSE(AwaitedOrders::settle("TU1", "10")) << "the order was settled";
        answerDialog("确定");
        if (left) {
            // After leaving, the tab's stack is left as it was; with the screen open, the success
            // pops it.
            EXPECT_EQ(stack(userCentreTab)->viewControllers(), shownBefore) << "what is on screen stays";
        } else {
            EXPECT_EQ(stack(userCentreTab)->viewControllers().size(), 1u) << "the top-up screen leaves";
            EXPECT_FALSE(tabs->isTabBarHidden());
        }
        leave();
        refreshes = 0;
    }
}

}  // namespace
