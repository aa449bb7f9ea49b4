/*
 * Tests the payment screen that turns the stored cart into an order and splits its total between
 * the coin balance stored as "money" and the chosen payment type. Any rest goes to a wallet or
 * aggregator service, whose result decides the dialog, the cart and the balance. SetUp stores 12
 * coins and a cart of 20 and 10 shares. It routes the options endpoint with three types and both
 * order endpoints to refusals, which tests override. open() pushes a fresh screen on the cart tab
 * and lets its options request answer. Later tests use AwaitedOrders and PurchaseSuccessOverTabs
 * for results that belong to other orders or arrive after the screen is gone.
 */
#include "support/PaymentScreenFixture.h"

#include "session/Cart.h"
#include "shop/AggregatorPayment.h"
#include "shop/AwaitedOrders.h"
#include "shop/IndentViewController.h"
#include "shop/PaymentReactions.h"
#include "shop/PurchaseSuccessOverTabs.h"
#include "shop/ShopPayViewController.h"
#include "shop/WalletPayment.h"
#include "ui/CustomDialogView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Format.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RSASignature.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/PercentEncoding.h"
#include "kit/ui/Application.h"

#include <memory>

namespace {

// Fixed index of the cart tab, where open() pushes and the tests read the stack.
constexpr int cartTab = 3;

class ShopPayViewControllerTest : public PaymentScreenFixture {
protected:
    // The default split follows from these numbers: the cart totals 20 + 10 = 30 shares, so 12
    // comes from coins and 18 from the chosen type.
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        auto& defaults = kit::UserDefaults::standard();
        defaults.set("money", "12");
        defaults.set("shopCartMArr", kit::Json::array({line("1", "20"), line("2", "10")}));
        transport->routeJson("PAY_OPTION.php",
                             {{"succeed", "1"}, {"pay_type", {"zfbPay", "wxPay", "jdPay"}}, {"pay_note", "说明"}});
        // Both order endpoints refuse by default, so a test that routes no success ends on the
        // refusal dialog, answered with 知道了.
        transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "0"}, {"msg", "下单失败"}});
        transport->routeJson("PAY_AIBEI.php", {{"succeed", "0"}, {"msg", "下单失败"}});
    }

    // Unlike the cart tests' line(), this one has no num or img, and its re_num is "100".
    static kit::Json line(const std::string& pid, const std::string& shopNum) {
        return {{"p_id", pid}, {"pn_id", "2" + pid}, {"title", "商品" + pid}, {"re_num", "100"}, {"shopNum", shopNum}};
    }

    std::shared_ptr<ShopPayViewController> open() {
        auto screen = ShopPayViewController::create();
        push(screen, cartTab);
        drain();
        return screen;
    }
    // Payment types sit in section 1 in the order the options list them, so 0 is zfbPay, 1 is
    // wxPay and 2 is jdPay.
    void choose(ShopPayViewController& screen, int type) { screen.myTableView()->selectRow({1, type}); }

    // Null when the top of the cart stack is not the records screen.
    std::shared_ptr<IndentViewController> topIndent() const {
        return std::dynamic_pointer_cast<IndentViewController>(stack(cartTab)->topViewController());
    }
};

TEST_F(ShopPayViewControllerTest, RowsAndMessagesShowBlanksForMissingOrStructuredValues) {
    // One line has no title and the other an object title, and the options carry an array
    // pay_note; none of these may show as raw text.
    kit::UserDefaults::standard().set(
        "shopCartMArr",
        kit::Json::array({{{"p_id", "1"}, {"pn_id", "21"}, {"shopNum", "2"}},
                          {{"p_id", "2"}, {"pn_id", "22"}, {"title", {{"zh", "x"}}}, {"shopNum", "1"}}}));
    transport->routeJson("PAY_OPTION.php", {{"succeed", "1"}, {"pay_type", {"zfbPay"}}, {"pay_note", {1, 2}}});
    // The refusal carries no msg, which the second check after submitting covers.
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "0"}});
    auto screen = open();
    EXPECT_EQ(rawTextsShown(), std::vector<std::string>{});
    screen->submitButtonClick();
    drain();
    advance(1);
    EXPECT_EQ(rawTextsShown(), std::vector<std::string>{}) << "a refusal without a message";
}

TEST_F(ShopPayViewControllerTest, PaymentTypeRowsAreListedByTheirTypeAndTappedByIt) {
    auto screen = open();
    // The control ids come from the console's dump. Each payment type must be listed under its
    // type name, the selection pictures must not appear, and no control may lack a name.
    const std::vector<std::string> controls = console("dump")["controls"];
    const auto listed = [&](const char* id) {
        return std::find(controls.begin(), controls.end(), id) != controls.end();
    };
    for (const char* type : {"zfbPay", "wxPay", "jdPay"}) EXPECT_TRUE(listed(type)) << type;
    for (const char* mark : {"selected@3x", "noselected@3x"})
        EXPECT_FALSE(listed(mark)) << mark << " is a picture in a row that takes no touches";
    EXPECT_EQ(namelessControls(), std::vector<std::string>{});
    // Tapping by id selects the wxPay row, index 1.
    EXPECT_EQ(console("tap #wxPay")["ok"], true);
    EXPECT_EQ(screen->selectIndex(), 1);
}

TEST_F(ShopPayViewControllerTest, OrderBodyAndSignFollowTheSplit) {
    struct Case {
        const char* money;
        bool switchOff;
        int balance, other;
    };
    // 12 coins give 12 + 18; 50 coins cap the balance part at the total 30, leaving 0; the switch
    // turned off puts all 30 on the other side; a negative balance counts as 0.
    const Case cases[] = {{"12", false, 12, 18}, {"50", false, 30, 0}, {"12", true, 0, 30}, {"-5", false, 0, 30}};
    for (const Case& c : cases) {
        kit::UserDefaults::standard().set("money", c.money);
        transport->clearRequests();
        auto screen = open();
        // Turns the coin part off before ordering.
        if (c.switchOff) screen->balanceButtonClick();
        screen->submitButtonClick();
        drain();
        const auto orders = transport->requestsTo("PAY_ZHIFUBAO.php");
        ASSERT_EQ(orders.size(), 1u) << c.money;
        const kit::Json body = kit::Json::parse(orders[0].body);
        const std::string balance = std::to_string(c.balance), other = std::to_string(c.other);
        // The body lists each line's pn_id and shop_num, then the split and the user id, all as
        // strings.
        EXPECT_EQ(body,
                  kit::Json({{"info", {{{"pn_id", "21"}, {"shop_num", "20"}}, {{"pn_id", "22"}, {"shop_num", "10"}}}},
                             {"total_pay", "30"},
                             {"balance_pay", balance},
                             {"zfb_pay", other},
                             {"u_id", "7"}}))
            << c.money;
        // The sign covers user id, total, balance part and other part joined in that order, for
        // example "7" + "30" + "12" + "18" in the first case.
        EXPECT_EQ(orders[0].header("sign"), signOf("730" + balance + other)) << c.money;
        // The label shows only the part left for the payment type.
        EXPECT_EQ(screen->payTotalLabel()->text(), "￥ " + other) << c.money;
        // Closes the refusal and leaves, so the next case opens a new screen.
        answerDialog("知道了");
        screen->leftItemClick();
        advance(1);
    }
}

TEST_F(ShopPayViewControllerTest, AggregatorTypeOrdersFromItsOwnEndpointAndOtherTypesOrderNothing) {
    auto screen = open();
    // Index 1 orders from the aggregator endpoint, with the 18 left after coins as ab_pay.
    choose(*screen, 1);
    screen->submitButtonClick();
    drain();
    const auto orders = transport->requestsTo("PAY_AIBEI.php");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(kit::Json::parse(orders[0].body).value("ab_pay", ""), "18");
    answerDialog("知道了");
    // Index 2 is expected to send no order to either endpoint, so the count stays at the one
    // aggregator order.
    choose(*screen, 2);
    screen->submitButtonClick();
    drain();
    EXPECT_EQ(transport->requestsTo("PAY_ZHIFUBAO.php").size() + transport->requestsTo("PAY_AIBEI.php").size(), 1u);
}

TEST_F(ShopPayViewControllerTest, OneOrderAtATimeAndNoneForNothing) {
    auto screen = open();
    // With replies held, the second tap finds the first order still out and sends nothing.
    transport->holdResponses(true);
    screen->submitButtonClick();
    screen->submitButtonClick();
    EXPECT_EQ(transport->requestsTo("PAY_ZHIFUBAO.php").size(), 1u);
    transport->releaseAll();
    transport->holdResponses(false);
    drain();
    answerDialog("知道了");
    screen->leftItemClick();
    advance(1);

    // A line without shopNum counts 0 shares, so the total is 0 and no order is sent; the count
    // stays at the first screen's one order.
    kit::Json uncounted = line("1", "");
    uncounted.erase("shopNum");
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({uncounted}));
    auto empty = open();
    empty->submitButtonClick();
    drain();
    EXPECT_EQ(transport->requestsTo("PAY_ZHIFUBAO.php").size(), 1u) << "a total of 0 makes no order";
}

TEST_F(ShopPayViewControllerTest, LeavingDuringTheOptionsRequestDoesNotEmptyTheNextScreen) {
    // The first screen's options request stays held while the user leaves that screen.
    transport->holdResponses(true);
    auto first = open();
    first->leftItemClick();
    advance(1);
    transport->holdResponses(false);
    auto second = open();
    // Both screens asked for options, and the second has its three types although the first
    // screen's reply has not arrived.
    EXPECT_EQ(transport->requestsTo("PAY_OPTION.php").size(), 2u);
    EXPECT_EQ(second->payWallArr().size(), 3u);
    // The first screen's held reply is released only after the second screen's list is checked.
    transport->releaseAll();
    drain();
}

TEST_F(ShopPayViewControllerTest, CoinPaidOrderEmptiesTheCartAtOnceAndTheDialogNavigates) {
    // 50 coins cover the 30 shares, so the order succeeds without any payment type.
    kit::UserDefaults::standard().set("money", "50");
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "1"}, {"msg", "参与成功"}, {"out_trade_no", "SB1"}});
    int userInfo = 0;
    auto watch = kit::NotificationCenter::defaultCenter().observe("GetUserInfoNotification",
                                                                  [&](const kit::Json&) { ++userInfo; });
    // A dialog already open drops the success dialog; the purchase still counts.
    CustomDialogView::create("公告", "通知", {"知道了"})->showWithCompletion({});
    open()->submitButtonClick();
    drain();
    // The cart is emptied at once and user info is asked for once, although the open dialog kept
    // the success dialog from showing.
    EXPECT_TRUE(kit::UserDefaults::standard().object("shopCartMArr").empty());
    EXPECT_EQ(userInfo, 1);
    // Closes the dialog that was already open.
    answerDialog("知道了");
    stack(cartTab)->popToRootViewController(false);

    // Each order is paid with coins again (a paid order takes its coins off the balance).
    kit::UserDefaults::standard().set("money", "50");
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1", "20")}));
    open()->submitButtonClick();
    drain();
    EXPECT_EQ(dialogMessage(), "参与成功");
    // 查看抢单记录 is expected to push the records screen titled 抢单记录.
    answerDialog("查看抢单记录");
    ASSERT_TRUE(topIndent());
    EXPECT_EQ(topIndent()->titleStr, "抢单记录");
    stack(cartTab)->popToRootViewController(false);

    kit::UserDefaults::standard().set("money", "50");
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1", "20")}));
    open()->submitButtonClick();
    drain();
    // 继续购物 is expected to switch to the all-products tab, leave the cart stack at its root and
    // show the tab bar again.
    answerDialog("继续购物");
    EXPECT_EQ(tabs->selectedIndex(), tabIndex(*tabs, ShopTab::allProducts));
    EXPECT_EQ(stack(cartTab)->viewControllers().size(), 1u);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(ShopPayViewControllerTest, APaidScreenNeverPaysAgainNorShowsTheOldBalance) {
    // A wallet result whose signed part and shown part are the same text.
    const std::string paid = "partner=\"2088\"&out_trade_no=\"SB1\"&total_fee=\"18\"&success=\"true\"";
    struct Case {
        const char* road;
        const char* money;
        kit::Json order;
        std::string message, moneyAfter;
    };
    // With 50 coins, coins alone pay 30 and leave 20; with 12 coins the wallet pays the other 18
    // and the balance drops to 0.
    const Case cases[] = {
        {"coins cover the order",
         "50",
         {{"succeed", "1"}, {"msg", "参与成功"}, {"out_trade_no", "SB1"}},
         "参与成功",
         "20"},
        {"the wallet pays the rest",
         "12",
         {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}, {"description", "d"}},
         "支付成功",
         "0"},
    };
    transport->routeJson("/service/wallet/pay", {{"result", walletPaid(paid, paid)}, {"return", "callback"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        transport->clearRequests();
        kit::UserDefaults::standard().set("money", c.money);
        kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1", "20"), line("2", "10")}));
        transport->routeJson("PAY_ZHIFUBAO.php", c.order);
        auto screen = open();
        screen->submitButtonClick();
        // The first drain answers the order, and the second answers the wallet request that the
        // order's reply started.
        drain();
        drain();
        ASSERT_EQ(dialogMessage(), c.message);
        EXPECT_TRUE(screen->isPaid());
        EXPECT_EQ(kit::UserDefaults::standard().string("money"), c.moneyAfter) << "the coins paid are off at once";
        // The paid screen hides its pay button, its balance and all table sections behind the
        // dialog.
        EXPECT_FALSE(kit::test::findText(screen->view(), "支付")) << "no pay button behind the dialog";
        EXPECT_FALSE(kit::test::findTextContaining(screen->view(), "夺宝币")) << "no balance";
        EXPECT_EQ(screen->myTableView()->numberOfSections(), 0);

        answerDialog("查看抢单记录");
        ASSERT_TRUE(topIndent());
        // Root plus records: the records screen replaces the paid screen rather than sitting above
        // it.
        EXPECT_EQ(stack(cartTab)->viewControllers().size(), 2u) << "the records take the paid screen's place";
        // Tapping pay on the paid screen, still held by this test, must not send a second order.
        screen->submitButtonClick();
        drain();
        EXPECT_EQ(transport->requestsTo("PAY_ZHIFUBAO.php").size(), 1u);

        // Popping the records returns to the cart root with the tab bar shown.
        stack(cartTab)->popViewController(false);
        EXPECT_EQ(stack(cartTab)->viewControllers().size(), 1u);
        EXPECT_FALSE(tabs->isTabBarHidden());
        advance(1);
    }
}

TEST_F(ShopPayViewControllerTest, WalletOrderTextIsExactAndSignedWithTheMerchantKey) {
    const kit::Json answer = {
        {"succeed", "1"}, {"out_trade_no", "SB9"}, {"name", "夺宝"}, {"description", "参与30人次"}};
    // The expected text fixes field order, quoting and the fixed service fields, so any reordering
    // fails.
    const std::string text = WalletPayment::orderText(answer, "18", PaymentKind::purchase);
    EXPECT_EQ(text,
              "partner=\"2088\"&seller_id=\"seller\"&out_trade_no=\"SB9\"&subject=\"夺宝\"&body=\"参与30人次\""
              "&total_fee=\"18\"&notify_url=\"http://shop.test/api/ios/sdk/PAY_ZHIFUBAO_BACK.php\""
              "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\""
              "&show_url=\"m.wallet.sandbox\"");
    kit::Json noDescription = answer;
    noDescription.erase("description");
    // Without a description the body field is left out entirely rather than sent empty.
    EXPECT_EQ(WalletPayment::orderText(noDescription, "18", PaymentKind::purchase).find("&body="), std::string::npos);

    const std::string signedOrder = WalletPayment::signedOrder(text, merchantKeys().privateKey).value();
    const std::string signature = kit::RSASignature::sign(text, merchantKeys().privateKey).value();
    std::string escaped;
    // Percent-encodes only the three base64 characters +, / and =, which is the escaping
    // signedOrder is expected to apply.
    for (char c : signature) escaped += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
    EXPECT_EQ(signedOrder, text + "&sign=\"" + escaped + "\"&sign_type=\"RSA\"");
    // The same signature is expected to verify with the merchant public key.
    EXPECT_TRUE(kit::RSASignature::verify(text, signature, merchantKeys().publicKey));
}

TEST_F(ShopPayViewControllerTest, AReplayedResultOfAnEarlierOrderDoesNotPayTheOrderWaitingNow) {
    const std::string firstPaid = "partner=\"2088\"&out_trade_no=\"SB1\"&total_fee=\"18\"&success=\"true\"";
    const kit::Json firstResult = walletPaid(firstPaid, firstPaid);
    const kit::Json cart = kit::Json::array({line("1", "20"), line("2", "10")});

    // Order SB1 is paid and its genuine result counts.
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}});
    transport->routeJson("/service/wallet/pay", {{"result", firstResult}, {"return", "callback"}});
    kit::UserDefaults::standard().set("shopCartMArr", cart);
    open()->submitButtonClick();
    drain();
    drain();
    ASSERT_EQ(dialogMessage(), "支付成功");
    answerDialog("继续购物");
    advance(1);

    // Order SB2 waits for its wallet; the first result, handed in again, pays nothing.
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "1"}, {"out_trade_no", "SB2"}, {"name", "n"}});
    // The wallet for SB2 fails, so SB2 stays unpaid and its failure dialog is answered with 确定.
    transport->routeFailure("/service/wallet/pay", "the wallet is still open");
    kit::UserDefaults::standard().set("shopCartMArr", cart);
    open()->submitButtonClick();
    drain();
    drain();
    answerDialog("确定");
    int paidPosts = 0;
    auto paid = kit::NotificationCenter::defaultCenter().observe("PaySucceedNotification",
                                                                 [&](const kit::Json&) { ++paidPosts; });
    // SB1's result is handed in twice: by return address with nothing handed over, and by the
    // purchase listener with SB2 handed over. Each time 交易异常 is expected.
    for (const auto& [listener, handedOver] :
         {std::pair{PaymentReactions::WalletListener::returnAddress, std::optional<std::string>()},
          std::pair{PaymentReactions::WalletListener::purchase, std::optional<std::string>("SB2")}}) {
        PaymentReactions::walletResult(firstResult, listener, handedOver);
        EXPECT_EQ(dialogMessage(), "交易异常");
        answerDialog("确定");
    }
    // No success is posted, and SB2's cart is left as it was.
    EXPECT_EQ(paidPosts, 0);
    EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), cart) << "the unpaid cart stays";
}

TEST_F(ShopPayViewControllerTest, UnusableMerchantKeyShowsTheMissingKeyDialog) {
    // An empty key and a string that cannot serve as a key both make handOver return false and
    // show the missing-key dialog.
    for (const std::string& key : {std::string(), std::string("bm90IGEga2V5")}) {
        storeKey("AlipayPartnerPrivKey", key);
        // Cleared so each call starts without the pay-type marker a hand-over stores.
        kit::UserDefaults::standard().set("zfbPayType", kit::Json());
        EXPECT_FALSE(WalletPayment::handOver({{"out_trade_no", "SB1"}}, "18", PaymentKind::purchase, kit::Json(),
                                             [](const kit::Json&) {}));
        EXPECT_EQ(dialogMessage(), WalletPayment::missingKeyMessage);
        answerDialog("确定");
    }
}

TEST_F(ShopPayViewControllerTest, WalletResultsDecideWhatThePurchaseShows) {
    const std::string paid = "partner=\"2088\"&out_trade_no=\"SB1\"&total_fee=\"18\"&success=\"true\"";
    const auto result = walletPaid;
    struct Case {
        const char* why;
        kit::Json dictionary;
        std::string dialog;
    };
    // No result, cancel status 6001, a signed part changed by one trailing space, and a verified
    // result each lead to their own dialog.
    const Case cases[] = {
        {"no record", nullptr, "交易异常"},
        {"cancelled", {{"resultStatus", "6001"}}, "交易失败"},
        {"altered signed part", result(paid + " ", paid), "交易错误"},
        {"verified", result(paid, paid), "支付成功"},
    };
    transport->routeJson("PAY_ZHIFUBAO.php",
                         {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}, {"description", "d"}});
    for (const Case& c : cases) {
        transport->routeJson("/service/wallet/pay", {{"result", c.dictionary}, {"return", "callback"}});
        kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1", "20"), line("2", "10")}));
        auto screen = open();
        screen->submitButtonClick();
        drain();
        drain();
        // Each hand-over stores "1" under zfbPayType, whatever the result.
        EXPECT_EQ(kit::UserDefaults::standard().string("zfbPayType"), "1") << c.why;
        const auto wallet = transport->requestsTo("/service/wallet/pay");
        ASSERT_FALSE(wallet.empty()) << c.why;
        // The order sent to the wallet carries the 18 left after 12 coins.
        EXPECT_NE(kit::Json::parse(wallet.back().body).value("order", "").find("&total_fee=\"18\""), std::string::npos);
        EXPECT_EQ(dialogMessage(), c.dialog) << c.why;
        // Answers with the dialog's first button, because the buttons differ between cases.
        answerDialog(openDialogs().front()->buttonTitleList().front());
        stack(cartTab)->popToRootViewController(false);
        advance(1);
    }
}

TEST_F(ShopPayViewControllerTest, AggregatorOrderCarriesTheOrderFieldsSignedWithTheShopKey) {
    kit::UserDefaults::standard().set("userid", "7");
    const kit::Json answer = {
        {"succeed", "1"}, {"out_trade_no", "SB9"}, {"name", "夺宝"}, {"description", "参与30人次"}};
    struct Case {
        PaymentKind kind;
        const char* notifyPath;
    };
    for (const Case& c : {Case{PaymentKind::purchase, "/api/ios/sdk/PAY_AIBEI_BACK.php"},
                          Case{PaymentKind::topUp, "/api/ios/sdk/PAY_TOPUP_BACK_AB.php"}}) {
        // The transaction data is form-encoded fields: the order JSON in transdata, its RSA
        // signature in sign, and signtype.
        auto fields = kit::decodeFormFields(AggregatorPayment::order(answer, "18", c.kind).transactionData());
        EXPECT_EQ(fields["signtype"], "RSA");
        // The signature must verify with the app key pair's public key.
        EXPECT_TRUE(kit::RSASignature::verify(fields["transdata"], fields["sign"], aggregatorAppKeys().publicKey));
        const kit::Json order = kit::Json::parse(fields["transdata"]);
        // Only notifyurl changes with the kind; price is the 18 passed in, and cporderid is the
        // answer's out_trade_no.
        EXPECT_EQ(order, (kit::Json{{"appid", "3000000001"},
                                    {"waresid", "1"},
                                    {"cporderid", "SB9"},
                                    {"price", "18"},
                                    {"currency", "RMB"},
                                    {"appuserid", "7"},
                                    {"waresname", "夺宝"},
                                    {"cpprivateinfo", "参与30人次"},
                                    {"notifyurl", std::string("http://shop.test") + c.notifyPath}}));
    }
    // A key that cannot sign gives no transaction data, and the client refuses to start on it.
    storeKey("IapppayPrivateKey", "bm90IGEga2V5");
    EXPECT_EQ(AggregatorPayment::order(answer, "18", PaymentKind::purchase).transactionData(), "");
}

TEST_F(ShopPayViewControllerTest, AggregatorResultsDecideWhatThePurchaseShows) {
    const auto signature = aggregatorSignature;
    const std::string paid = R"({"cporderid":"SB1","money":"18","result":0})";
    struct Case {
        const char* why;
        kit::Json reply;
        std::string succeeded;  // the success dialog's message; "" when the purchase failed
        std::string alert;
    };
    // Only status 0 with a signature made by the platform keys succeeds. A signature by the app
    // keys, no signature, status -1, status 99 even with a good signature, or no status all fail.
    // Status -1 shows ErrorMsg as the alert when it is not empty.
    const Case cases[] = {
        {"verified",
         {{"status", 0}, {"result", {{"Signature", signature(paid, aggregatorPlatformKeys())}}}},
         "支付成功",
         ""},
        {"signed by another key",
         {{"status", 0}, {"result", {{"Signature", signature(paid, aggregatorAppKeys())}}}},
         "",
         "交易失败"},
        {"paid without a signature", {{"status", 0}, {"result", kit::Json::object()}}, "", "交易失败"},
        {"failed with a reason", {{"status", -1}, {"result", {{"ErrorMsg", "余额不足"}}}}, "", "余额不足"},
        {"failed without one", {{"status", -1}, {"result", {{"ErrorMsg", ""}}}}, "", "交易失败"},
        {"cancelled, a verified signature aside",
         {{"status", 99}, {"result", {{"Signature", signature(paid, aggregatorPlatformKeys())}}}},
         "",
         "交易失败"},
        {"no status", {{"result", kit::Json::object()}}, "", "交易失败"},
    };
    transport->routeJson("PAY_AIBEI.php",
                         {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}, {"description", "d"}});
    for (const Case& c : cases) {
        transport->routeJson("/service/aggregator/pay", c.reply);
        const kit::Json cart = kit::Json::array({line("1", "20"), line("2", "10")});
        kit::UserDefaults::standard().set("shopCartMArr", cart);
        kit::UserDefaults::standard().set("money", "12");  // a paid order took the coins it used
        int successes = 0;
        // A new observer each pass; its handle ends with the pass, so counts never mix between
        // cases.
        auto watch = kit::NotificationCenter::defaultCenter().observe("PaySucceedNotification",
                                                                      [&](const kit::Json&) { ++successes; });
        auto screen = open();
        choose(*screen, 1);
        screen->submitButtonClick();
        drain();
        drain();
        const auto started = transport->requestsTo("/service/aggregator/pay");
        ASSERT_FALSE(started.empty()) << c.why;
        // The body's transdata is itself form-encoded fields, whose inner transdata holds the
        // order JSON with price 18.
        const auto fields = kit::decodeFormFields(kit::Json::parse(started.back().body).value("transdata", ""));
        EXPECT_EQ(kit::Json::parse(fields.at("transdata")).value("price", ""), "18") << c.why;
        EXPECT_EQ(successes, c.succeeded.empty() ? 0 : 1) << c.why;
        EXPECT_EQ(alertMessage(), c.alert) << c.why;
        // A failure shows only an alert and keeps the cart; a success shows the dialog and empties
        // the cart.
        if (c.succeeded.empty()) {
            EXPECT_TRUE(openDialogs().empty()) << c.why;
            EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), cart) << c.why;
            closeAlert();
        } else {
            EXPECT_EQ(dialogMessage(), c.succeeded) << c.why;
            EXPECT_TRUE(kit::UserDefaults::standard().object("shopCartMArr").empty()) << c.why;
            answerDialog("继续购物");
        }
        stack(cartTab)->popToRootViewController(false);
        advance(1);
    }
}

TEST_F(ShopPayViewControllerTest, AResultThatComesAfterTheUserLeftStillEmptiesTheCartItPaid) {
    const std::string paid = R"({"cporderid":"SB1","money":"18","result":0})";
    transport->routeJson("PAY_AIBEI.php",
                         {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}, {"description", "d"}});
    transport->routeJson(
        "/service/aggregator/pay",
        {{"status", 0}, {"result", {{"Signature", aggregatorSignature(paid, aggregatorPlatformKeys())}}}});
    // Kept for the whole test so a success can still be shown after the payment screen is gone.
    PurchaseSuccessOverTabs overTabs(tabs);
    int successes = 0;
    auto watch = kit::NotificationCenter::defaultCenter().observe("PaySucceedNotification",
                                                                  [&](const kit::Json&) { ++successes; });
    std::weak_ptr<ShopPayViewController> left;
    {
        auto screen = open();
        left = screen;
        choose(*screen, 1);
        // Held from here, so both the order reply and the aggregator's answer wait.
        transport->holdResponses(true);
        screen->submitButtonClick();
        drain();
        // release() lets one held reply through, the order's, which starts the aggregator request
        // whose answer stays held.
        ASSERT_TRUE(transport->release());  // the order, handed to the aggregator, whose answer waits
        drain();
        ASSERT_EQ(transport->requestsTo("/service/aggregator/pay").size(), 1u);
        screen->leftItemClick();
        advance(1);
    }
    // The screen must be gone before the result arrives, so what follows cannot depend on it.
    ASSERT_TRUE(left.expired()) << "the user left and nothing holds the screen";
    transport->releaseAll();
    drain();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_TRUE(kit::UserDefaults::standard().object("shopCartMArr").empty()) << "the paid cart cannot be paid again";
    // settle returning false shows SB1 is no longer awaited, so it cannot be settled twice.
    EXPECT_FALSE(AwaitedOrders::settle("SB1", "18")) << "the order was settled";
    answerDialog("继续购物");
}

// Another order's success while the payment screen is open: SB1, handed over by a payment screen
// the user left, comes back by return address.
class AnotherOrderPaidTest : public ShopPayViewControllerTest {
protected:
    void SetUp() override {
        ShopPayViewControllerTest::SetUp();
        // Created after the base SetUp so that tabs exists, and reset in TearDown before the base
        // TearDown runs.
        overTabs = std::make_unique<PurchaseSuccessOverTabs>(tabs);
    }
    void TearDown() override {
        overTabs.reset();
        ShopPayViewControllerTest::TearDown();
    }
    // Builds a paid wallet result for the given order number at 18, with matching signed and shown
    // parts.
    static kit::Json walletResult(const std::string& order) {
        const std::string paid = "partner=\"2088\"&out_trade_no=\"" + order + "\"&total_fee=\"18\"&success=\"true\"";
        return walletPaid(paid, paid);
    }
    // Hands the result in by return address with no order handed over, as for an order whose
    // screen was left.
    static void returns(const std::string& order) {
        PaymentReactions::walletResult(walletResult(order), PaymentReactions::WalletListener::returnAddress,
                                       std::nullopt);
    }
    static kit::Json cart() { return kit::UserDefaults::standard().object("shopCartMArr"); }
    static std::shared_ptr<kit::View> payButton(ShopPayViewController& screen) {
        return kit::test::findText(screen.view(), "支付");
    }

    std::unique_ptr<PurchaseSuccessOverTabs> overTabs;
};

TEST_F(AnotherOrderPaidTest, IsToldOverTheOpenScreenAtOnceWhichKeepsOnlyWhatIsLeftToPay) {
    // The cart and the open screen hold product 1 (20 shares) and product 2 (10 shares).
    struct Case {
        const char* why;
        kit::Json bought;  // what SB1 bought; null: an order kept by an earlier client, the whole cart
        kit::Json left;    // what is left to pay
        const char* button;
    };
    // Each case sets what SB1 bought and what is left: both lines leave nothing, a null record
    // takes the whole cart, product 1 leaves product 2, and 5 shares of product 1 leave 15 + 10.
    const Case cases[] = {
        {"SB1 bought both lines", Cart::boughtBy(kit::Json::array({line("1", "20"), line("2", "10")})),
         kit::Json::array(), "继续购物"},
        {"SB1 was the whole cart", kit::Json(), kit::Json::array(), "查看抢单记录"},
        {"SB1 bought product 1", Cart::boughtBy(kit::Json::array({line("1", "20")})),
         kit::Json::array({line("2", "10")}), "查看抢单记录"},
        {"SB1 bought 5 shares of product 1", Cart::boughtBy(kit::Json::array({line("1", "5")})),
         kit::Json::array({line("1", "15"), line("2", "10")}), "继续购物"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1", "20"), line("2", "10")}));
        kit::UserDefaults::standard().set("money", "12");
        // SB1 is awaited before the screen opens, so its result is matched against this record.
        AwaitedOrders::await("SB1", "18", PaymentKind::purchase, c.bought);
        auto screen = open();
        // Cleared after open(), so the orders checked below come only from the submit.
        transport->clearRequests();

        returns("SB1");
        ASSERT_EQ(openDialogs().size(), 1u) << "told at once, over the screen";
        EXPECT_EQ(dialogMessage(), "支付成功");
        EXPECT_EQ(stack(cartTab)->topViewController(), screen);
        EXPECT_EQ(cart(), c.left);
        EXPECT_EQ(screen->shopPayMArr(), c.left) << "what SB1 bought is not sold here again";
        EXPECT_EQ(kit::UserDefaults::standard().string("money"), "12") << "SB1's coins are not this screen's";
        // For example, 15 + 10 = 25 shares left gives a total of 25.
        const int total = Cart::totalShares(c.left);
        EXPECT_EQ(screen->split().totalPay, total);
        const bool anyLeft = !c.left.empty();
        EXPECT_EQ(screen->isPaid(), !anyLeft);
        EXPECT_EQ(payButton(*screen) != nullptr, anyLeft) << "支付 is offered only for something to pay";
        if (anyLeft) {
            EXPECT_EQ(screen->totalMoneyLabel()->text(),
                      kit::format("共参与 %zu 件物品，总计：￥ %d", c.left.size(), total));
        }
        // Paying now orders what is left, and nothing when nothing is.
        screen->submitButtonClick();
        drain();
        const auto orders = transport->requestsTo("PAY_ZHIFUBAO.php");
        ASSERT_EQ(orders.size(), anyLeft ? 1u : 0u);
        if (anyLeft) {
            EXPECT_EQ(kit::Json::parse(orders[0].body).value("total_pay", ""), std::to_string(total));
        }

        // A replayed result pays nothing, changes nothing and shows nothing more.
        returns("SB1");
        EXPECT_EQ(dialogMessage(), "支付成功");
        EXPECT_EQ(cart(), c.left);
        EXPECT_EQ(screen->shopPayMArr(), c.left);

        answerDialog(c.button);
        EXPECT_TRUE(openDialogs().empty());
        const auto screens = stack(cartTab)->viewControllers();
        // The chosen button decides where the cart stack ends: at its root with the all-products
        // tab, or with the records screen in place of the payment screen.
        if (std::string(c.button) == "继续购物") {
            EXPECT_EQ(tabs->selectedIndex(), tabIndex(*tabs, ShopTab::allProducts));
            EXPECT_EQ(screens.size(), 1u);
        } else {
            ASSERT_TRUE(topIndent());
            EXPECT_EQ(screens.size(), 2u) << "the records take the screen's place";
        }
        stack(cartTab)->popToRootViewController(false);
        advance(1);
    }
}

TEST_F(AnotherOrderPaidTest, ThenTheScreensOwnOrderIsPaidWithItsOwnCoins) {
    int successes = 0;
    auto watch = kit::NotificationCenter::defaultCenter().observe("PaySucceedNotification",
                                                                  [&](const kit::Json&) { ++successes; });
    // The screen open now handed over SB2 for both lines, whose wallet has not returned yet.
    AwaitedOrders::await("SB1", "18", PaymentKind::purchase, Cart::boughtBy(kit::Json::array({line("1", "20")})));
    // SB2 is the open screen's own order; its wallet answers "later" with no result, so no dialog
    // shows yet.
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "1"}, {"out_trade_no", "SB2"}, {"name", "n"}});
    transport->routeJson("/service/wallet/pay", {{"result", nullptr}, {"return", "later"}});
    auto screen = open();
    screen->submitButtonClick();
    drain();
    drain();
    ASSERT_EQ(transport->requestsTo("/service/wallet/pay").size(), 1u);
    ASSERT_TRUE(openDialogs().empty());

    // SB1's success takes product 1 off the open screen, leaving product 2, without spending the
    // screen's 12 coins.
    returns("SB1");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_FALSE(screen->isPaid()) << "the open screen's own order is not paid yet";
    EXPECT_EQ(screen->shopPayMArr(), kit::Json::array({line("2", "10")}));
    EXPECT_EQ(kit::UserDefaults::standard().string("money"), "12") << "nor are its coins spent";

    // Its own order's success, before the user answered, the screen takes with the coins that order
    // took; the dialog open tells of both.
    returns("SB2");
    EXPECT_EQ(successes, 2);
    EXPECT_TRUE(screen->isPaid());
    // SB2 was ordered for both lines, 30 shares, taking all 12 coins, so the balance drops to 0
    // now.
    EXPECT_EQ(kit::UserDefaults::standard().string("money"), "0");
    EXPECT_TRUE(cart().empty());
    // The one dialog already open covers both successes.
    ASSERT_EQ(openDialogs().size(), 1u);
    answerDialog("查看抢单记录");
    EXPECT_TRUE(openDialogs().empty());
    ASSERT_TRUE(topIndent());
    EXPECT_EQ(stack(cartTab)->viewControllers().size(), 2u) << "the records took the paid screen's place";
}

TEST_F(AnotherOrderPaidTest, AScreenWhoseCartWasPaidWhileItsOptionsWereOutOffersNothingToPay) {
    AwaitedOrders::await("SB1", "18", PaymentKind::purchase,
                         Cart::boughtBy(kit::Json::array({line("1", "20"), line("2", "10")})));
    // With the options request held, SB1's success arrives before the screen knows its payment
    // types.
    transport->holdResponses(true);
    auto screen = open();
    returns("SB1");
    EXPECT_EQ(dialogMessage(), "支付成功");
    transport->releaseAll();
    transport->holdResponses(false);
    drain();
    // Once the options arrive the screen still offers nothing, because SB1 bought the whole cart.
    EXPECT_TRUE(screen->isPaid());
    EXPECT_FALSE(payButton(*screen));
    EXPECT_FALSE(kit::test::findTextContaining(screen->view(), "共参与"));
    answerDialog("继续购物");
}

}  // namespace
