// A purchase's wallet result that comes back by return address after the user left the payment
// screen: the client's own shell shows the success over whatever is on screen, empties the cart
// and leads on from there, once per order.

#include "support/PaymentScreenFixture.h"

#include "app/AppDelegate.h"
#include "shop/AwaitedOrders.h"
#include "shop/IndentViewController.h"
#include "shop/ShopPayViewController.h"
#include "shop/WalletPayment.h"
#include "ui/CustomDialogView.h"

#include "kit/automation/Find.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"

#include <map>

namespace {

// A screen pushed over a tab's root, hiding the tab bar as pushed screens do.
class PushedScreen : public kit::ViewController {
public:
    PushedScreen() { setHidesBottomBarWhenPushed(true); }
};

class PurchaseSuccessWithoutPayScreenTest : public PaymentScreenFixture {
protected:
    void SetUp() override {
        PaymentScreenFixture::SetUp();
        // The configuration stored keeps its payment keys.
        transport->routeJson("CONF.php", {{"succeed", "0"}});
        transport->routeJson("NOTICE.php", {{"succeed", "0"}});
        transport->routeJson("UPDATE.php", {{"enable", "0"}});
        transport->routeJson("PAY_OPTION.php", {{"succeed", "1"}, {"pay_type", {"zfbPay"}}, {"pay_note", "说明"}});
        delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        kit::Application::shared().launch();
        // The fixture's helpers look at the client's own window and shell from now on.
        window = delegate->window;
        tabs = delegate->mainTabBarController;
        drain();
        kit::UserDefaults::standard().set("shopCartMArr", cart);
        AwaitedOrders::await("SB1", "18", PaymentKind::purchase);
    }
    void TearDown() override {
        PaymentScreenFixture::TearDown();
        delegate.reset();
    }

    int tabOf(ShopTab tab) const { return tabIndex(*tabs, tab); }
    // Where the user went after leaving the payment screen: a screen pushed on the user centre's
    // stack, with one left open on the all-products stack as well.
    std::shared_ptr<PushedScreen> goElsewhere() {
        push(std::make_shared<PushedScreen>(), tabOf(ShopTab::allProducts));
        auto there = std::make_shared<PushedScreen>();
        push(there, tabOf(ShopTab::userCenter));
        return there;
    }
    // The wallet hands back the genuine result of order SB1 by the client's return address.
    static bool walletReturns() {
        const std::string paid = "partner=\"2088\"&out_trade_no=\"SB1\"&total_fee=\"18\"&success=\"true\"";
        return kit::Application::shared().handleOpenURL(
            kit::WalletClient::resultAddress(WalletPayment::returnScheme, walletPaid(paid, paid)));
    }
    std::shared_ptr<IndentViewController> topIndent(ShopTab tab) const {
        return std::dynamic_pointer_cast<IndentViewController>(stack(tabOf(tab))->topViewController());
    }
    bool cartIsEmpty() const { return kit::UserDefaults::standard().object("shopCartMArr").empty(); }

    const kit::Json cart =
        kit::Json::array({{{"p_id", "1"}, {"pn_id", "21"}, {"title", "商品1"}, {"re_num", "100"}, {"shopNum", "18"}}});
    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(PurchaseSuccessWithoutPayScreenTest, TheSuccessShowsOverAnyScreenAndEachButtonLeadsOnFromThere) {
    for (const char* button : {"继续购物", "查看抢单记录"}) {
        SCOPED_TRACE(button);
        auto there = goElsewhere();
        std::map<std::string, int> posts;
        std::vector<kit::Observation> watches;
        for (const char* name : {"GetUserInfoNotification", "UpdateAllCommodityList"})
            watches.push_back(kit::NotificationCenter::defaultCenter().observe(
                name, [&posts, name](const kit::Json&) { ++posts[name]; }));

        ASSERT_TRUE(walletReturns());
        ASSERT_EQ(dialogMessage(), "支付成功");
        EXPECT_TRUE(kit::test::findText(openDialogs().front()->contentView(), "温馨提示"));
        EXPECT_TRUE(cartIsEmpty()) << "the same cart can never be paid again";
        EXPECT_EQ(tabs->badgeValue(tabOf(ShopTab::cart)), "");
        EXPECT_EQ(posts, (std::map<std::string, int>{{"GetUserInfoNotification", 1}, {"UpdateAllCommodityList", 1}}));

        answerDialog(button);
        EXPECT_TRUE(openDialogs().empty());
        EXPECT_TRUE(cartIsEmpty());
        if (std::string(button) == "继续购物") {
            EXPECT_EQ(tabs->selectedIndex(), tabOf(ShopTab::allProducts));
            EXPECT_EQ(stack(tabOf(ShopTab::allProducts))->viewControllers().size(), 1u);
            EXPECT_FALSE(tabs->isTabBarHidden());
            EXPECT_EQ(stack(tabOf(ShopTab::userCenter))->topViewController(), there) << "the tab left stays as it was";
        } else {
            EXPECT_EQ(tabs->selectedIndex(), tabOf(ShopTab::userCenter));
            ASSERT_TRUE(topIndent(ShopTab::userCenter));
            EXPECT_EQ(topIndent(ShopTab::userCenter)->titleStr, "抢单记录");
            // The way back leads to the screen the records were opened over.
            stack(tabOf(ShopTab::userCenter))->popViewController(false);
            EXPECT_EQ(stack(tabOf(ShopTab::userCenter))->topViewController(), there);
            EXPECT_TRUE(tabs->isTabBarHidden());
        }

        // Replayed, the same result pays nothing and shows no success again.
        ASSERT_TRUE(walletReturns());
        EXPECT_EQ(dialogMessage(), "交易异常");
        answerDialog("确定");
        EXPECT_EQ(posts["UpdateAllCommodityList"], 1);

        for (ShopTab tab : {ShopTab::allProducts, ShopTab::userCenter})
            stack(tabOf(tab))->popToRootViewController(false);
        kit::UserDefaults::standard().set("shopCartMArr", cart);
        AwaitedOrders::await("SB1", "18", PaymentKind::purchase);
    }
}

TEST_F(PurchaseSuccessWithoutPayScreenTest, WithAPaymentScreenOpenItAloneShowsTheSuccessOnce) {
    // The screen hands order SB1 over to the wallet, which returns by address.
    transport->routeJson("PAY_ZHIFUBAO.php", {{"succeed", "1"}, {"out_trade_no", "SB1"}, {"name", "n"}});
    transport->routeJson("/service/wallet/pay", {{"result", nullptr}, {"return", "later"}});
    auto screen = ShopPayViewController::create();
    push(screen, tabOf(ShopTab::cart));
    drain();
    screen->submitButtonClick();
    drain();
    ASSERT_EQ(transport->requestsTo("/service/wallet/pay").size(), 1u);
    ASSERT_TRUE(screen->handedOver("SB1"));
    ASSERT_TRUE(walletReturns());
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_TRUE(screen->isPaid());
    answerDialog("继续购物");
    EXPECT_EQ(tabs->selectedIndex(), tabOf(ShopTab::allProducts));
    EXPECT_EQ(stack(tabOf(ShopTab::cart))->viewControllers().size(), 1u);
    EXPECT_FALSE(tabs->isTabBarHidden());

    // Left but still held, the screen is not where the user is: the shell shows the next success.
    kit::UserDefaults::standard().set("shopCartMArr", cart);
    AwaitedOrders::await("SB1", "18", PaymentKind::purchase);
    ASSERT_TRUE(walletReturns());
    EXPECT_EQ(dialogMessage(), "支付成功");
    answerDialog("查看抢单记录");
    EXPECT_TRUE(topIndent(ShopTab::allProducts));
}

// Order SB1 bought 18 shares of product 1; since then product 2 came into the cart.
const kit::Json laterCart =
    kit::Json::array({{{"p_id", "2"}, {"pn_id", "22"}, {"title", "商品2"}, {"re_num", "100"}, {"shopNum", "5"}},
                      {{"p_id", "1"}, {"pn_id", "21"}, {"title", "商品1"}, {"re_num", "100"}, {"shopNum", "18"}}});
const kit::Json boughtBySB1 = kit::Json::parse(R"([{"p_id":"1","shopNum":"18"}])");

TEST_F(PurchaseSuccessWithoutPayScreenTest, TheSuccessTakesOutOfTheCartOnlyWhatItsOrderBought) {
    goElsewhere();
    kit::UserDefaults::standard().set("shopCartMArr", laterCart);
    AwaitedOrders::await("SB1", "18", PaymentKind::purchase, boughtBySB1);
    ASSERT_TRUE(walletReturns());
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), kit::Json::array({laterCart[0]}));
    EXPECT_EQ(tabs->badgeValue(tabOf(ShopTab::cart)), "1");
    answerDialog("继续购物");

    // Replayed, the result takes nothing more.
    ASSERT_TRUE(walletReturns());
    EXPECT_EQ(dialogMessage(), "交易异常");
    answerDialog("确定");
    EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), kit::Json::array({laterCart[0]}));

    // An order kept by the client before orders said what they bought was the whole cart.
    kit::UserDefaults::standard().set("shopCartMArr", laterCart);
    kit::UserDefaults::standard().set("awaitedOrders", kit::Json::array({{{"out_trade_no", "SB1"},
                                                                          {"amount", "18"},
                                                                          {"kind", "purchase"},
                                                                          {"handed_over_at", kit::Clock::now()}}}));
    ASSERT_TRUE(walletReturns());
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_TRUE(cartIsEmpty());
    answerDialog("继续购物");
}

TEST_F(PurchaseSuccessWithoutPayScreenTest, APaymentScreenInFrontShowsAnotherOrdersSuccessAtOnce) {
    // The user checked out again (products 2 and 1) while order SB1 for product 1 was still out.
    kit::UserDefaults::standard().set("shopCartMArr", laterCart);
    AwaitedOrders::await("SB1", "18", PaymentKind::purchase, boughtBySB1);
    auto screen = ShopPayViewController::create();
    push(screen, tabOf(ShopTab::cart));
    drain();
    ASSERT_EQ(screen->split().totalPay, 23);

    // Told there and then, over the screen, which no longer sells what SB1 bought.
    ASSERT_TRUE(walletReturns());
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), "支付成功");
    EXPECT_EQ(stack(tabOf(ShopTab::cart))->topViewController(), screen);
    EXPECT_FALSE(screen->isPaid());
    EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), kit::Json::array({laterCart[0]}));
    EXPECT_EQ(screen->shopPayMArr(), kit::Json::array({laterCart[0]}));
    EXPECT_EQ(screen->totalMoneyLabel()->text(), "共参与 1 件物品，总计：￥ 5");

    // The records take its place; back from them, the cart still holds the rest, and nothing more shows.
    answerDialog("查看抢单记录");
    EXPECT_TRUE(topIndent(ShopTab::cart));
    EXPECT_EQ(stack(tabOf(ShopTab::cart))->viewControllers().size(), 2u);
    stack(tabOf(ShopTab::cart))->popViewController(false);
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_EQ(kit::UserDefaults::standard().object("shopCartMArr"), kit::Json::array({laterCart[0]}));
}

TEST_F(PurchaseSuccessWithoutPayScreenTest, ATopUpsSuccessShowsOverTheTabsAsWell) {
    goElsewhere();
    AwaitedOrders::await("SB1", "18", PaymentKind::topUp);  // the order the wallet returns is a top-up now
    ASSERT_TRUE(walletReturns());
    ASSERT_EQ(openDialogs().size(), 1u);
    EXPECT_EQ(dialogMessage(), "充值成功");
    EXPECT_FALSE(cartIsEmpty()) << "a top-up pays no cart";
    answerDialog("确定");
}

}  // namespace
