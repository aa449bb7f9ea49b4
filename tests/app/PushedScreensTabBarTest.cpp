/*
 * Checks that pushed screens hide or keep the tab bar. Screens in kHidingScreens must hide the bar
 * when pushed over a tab root and show it again on the way back. Screens in kKeepingScreens must
 * leave the bar as they find it: visible over the root, hidden over a screen that hid it. After
 * each screen, leaveAll returns the home tab to its root and answers open dialogs, so the next
 * screen starts clean.
 */
#include "support/ScreenTestFixture.h"

#include "catalogue/DetailsViewController.h"
#include "catalogue/LuckyRuleViewController.h"
#include "catalogue/PastPublishViewController.h"
#include "shop/AddressViewController.h"
#include "shop/FrostListViewController.h"
#include "shop/IndentViewController.h"
#include "shop/LogisticsViewController.h"
#include "shop/ShopPayViewController.h"
#include "shop/TopUpViewController.h"
#include "shop/TopupRecordViewController.h"
#include "signin/ForgotViewController.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/CustomDialogView.h"
#include "ui/GongGaoViewController.h"
#include "ui/ProtocolViewController.h"
#include "ui/WebViewController.h"
#include "usercenter/AboutViewController.h"
#include "usercenter/ActivityWebViewController.h"
#include "usercenter/AskViewController.h"
#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/EditNameViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/GuaranteeViewController.h"
#include "usercenter/HelpViewController.h"
#include "usercenter/LuckyBaskViewController.h"
#include "usercenter/LuckyViewController.h"
#include "usercenter/MoreViewController.h"
#include "usercenter/UserDetailsViewController.h"
#include "usercenter/UserInfoViewController.h"

#include <functional>
#include <memory>

namespace {

using Make = std::function<std::shared_ptr<kit::ViewController>()>;

// Pairs a trace label with a factory, so each loop builds a fresh screen.
struct Screen {
    const char* name;
    Make make;
};

// A minimal product record for the screens whose factories take one.
const kit::Json kRecord = {{"p_id", "3"}, {"pn_id", "21"}, {"title", "商品"}};

// Every screen pushed over a tab's root that covers the tab bar.
const Screen kHidingScreens[] = {
    {"sign-in", [] { return LoginViewController::create(); }},
    {"registration", [] { return RegisterViewController::create(); }},
    {"password reset", [] { return ForgotViewController::create(); }},
    {"draw page", [] { return DetailsViewController::create(kRecord); }},
    {"past periods", [] { return PastPublishViewController::create({}); }},
    {"payment", [] { return ShopPayViewController::create(); }},
    {"top-up", [] { return TopUpViewController::create(); }},
    {"delivery address", [] { return AddressViewController::create("收货地址"); }},
    {"purchase records", [] { return IndentViewController::create("抢单记录"); }},
    {"frozen coins", [] { return FrostListViewController::create(); }},
    {"top-up records", [] { return std::make_shared<TopupRecordViewController>("充值记录"); }},
    {"shipping state", [] { return std::make_shared<LogisticsViewController>("物流发放"); }},
    {"profile", [] { return UserInfoViewController::create(); }},
    {"More page", [] { return MoreViewController::create(); }},
    {"feedback", [] { return FeedbackViewController::create(); }},
    {"consultation", [] { return AskViewController::create("客服咨询"); }},
    {"activity", [] { return ActivityWebViewController::create("活动专区"); }},
    {"wins", [] { return LuckyViewController::create("中奖记录"); }},
    {"bask list", [] { return BaskViewController::create(); }},
    {"another user's page", [] { return UserDetailsViewController::create(); }},
    {"notice page", [] { return GongGaoViewController::create(); }},
    {"banner page",
     [] {
         // A loopback address, so the page never reaches an outside host.
         return WebViewController::create({{"title", "t"}, {"url", "http://127.0.0.1:1/"}});
     }},
};

// Screens only ever opened over one that hides the bar: they leave it as they find it.
const Screen kKeepingScreens[] = {
    {"terms", [] { return ProtocolViewController::create(); }},
    {"help", [] { return HelpViewController::create(); }},
    {"about", [] { return AboutViewController::create(); }},
    {"guarantee", [] { return GuaranteeViewController::create(); }},
    {"nickname editor", [] { return EditNameViewController::create(); }},
    {"bask detail", [] { return BaskDetailViewController::create(kRecord); }},
    {"lucky-number calculation", [] { return LuckyRuleViewController::create(); }},
    {"bask editor", [] { return LuckyBaskViewController::create(kRecord); }},
};

class PushedScreensTabBarTest : public ScreenTestFixture {
protected:
    // All pushes in these tests go onto the first tab's stack.
    static constexpr int homeTab = 0;

    // Back to the tab's root, with whatever the screens asked for answered or dropped.
    void leaveAll() {
        // Unanimated, so the stack is back at its root at once.
        stack(homeTab)->popToRootViewController(false);
        drain();
        while (!openDialogs().empty()) openDialogs().front()->buttonAction(0);
        advance(1);
    }
};

}  // namespace

TEST_F(PushedScreensTabBarTest, EachScreenThatCoversTheBarHidesItOverATabRootAndGoingBackShowsIt) {
    for (const Screen& s : kHidingScreens) {
        SCOPED_TRACE(s.name);
        push(s.make(), homeTab);
        EXPECT_TRUE(tabs->isTabBarHidden());
        // An animated pop must still succeed and restore the bar.
        ASSERT_TRUE(stack(homeTab)->popViewController(true));
        EXPECT_FALSE(tabs->isTabBarHidden());
        leaveAll();
    }
}

TEST_F(PushedScreensTabBarTest, TheOtherScreensLeaveTheBarAsTheyFindIt) {
    for (const Screen& s : kKeepingScreens) {
        SCOPED_TRACE(s.name);
        push(s.make(), homeTab);
        EXPECT_FALSE(tabs->isTabBarHidden()) << "over the tab's root";
        leaveAll();

        // MoreViewController is in the hiding list, so it serves as the screen that hid the bar.
        auto opener = MoreViewController::create();
        push(opener, homeTab);
        push(s.make(), homeTab);
        EXPECT_TRUE(tabs->isTabBarHidden()) << "over a screen that hid it";
        ASSERT_TRUE(stack(homeTab)->popViewController(true));
        EXPECT_EQ(stack(homeTab)->topViewController(), opener);
        // The pop must not show the bar again, since the screen below still hides it.
        EXPECT_TRUE(tabs->isTabBarHidden()) << "back on the screen that hid it";
        leaveAll();
    }
}
