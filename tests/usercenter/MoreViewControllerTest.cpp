/*
 * Tests the More screen of the user-centre tab: which rows it lists for the stored "mainEnable"
 * flag and the signed-in user, what signing out clears from the user defaults, and which page each
 * row opens and which address that page requests. The fixture routes every web page to a stub
 * answer under a test web host. It pushes the screen onto the user-centre stack, reads rows as
 * "section:title", and taps rows by their text. Each tap drains the queued work before the top
 * screen is read. Tab bar, transport and stack checks all go through the helpers of
 * UserCentreScreenTest.
 */
#include "support/UserCentreScreenTest.h"

#include "usercenter/AboutViewController.h"
#include "usercenter/ActivityWebViewController.h"
#include "usercenter/AskViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/GuaranteeViewController.h"
#include "usercenter/HelpViewController.h"
#include "usercenter/MoreViewController.h"

#include "net/ServerHosts.h"
#include "signin/LoginViewController.h"
#include "ui/ProtocolViewController.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/CookieStore.h"
#include "kit/services/AdsBanner.h"

#include <functional>

namespace {

class MoreTest : public UserCentreScreenTest {
protected:
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        // The host is set before any page opens, so help, service, consumer and consult resolve
        // under web.test; TearDown puts "" back so later tests start without it.
        ServerHosts::setWebHost("http://web.test");
        // Every page name gets the same 200 HTML answer, so each page a row opens has a response
        // to load.
        for (const char* page : {"aboutus.html", "help.html", "service.html", "consumer.html", "consult.html"})
            transport->route(page, answer(200, "text/html", "<html><body>页面</body></html>"));
    }
    void TearDown() override {
        ServerHosts::setWebHost("");
        UserCentreScreenTest::TearDown();
    }
    std::shared_ptr<MoreViewController> open() {
        auto screen = MoreViewController::create();
        // Pushing onto the user-centre stack lets tests check the shared tab bar and pop back to
        // whatever lies beneath.
        push(screen, userCentreTab);
        return screen;
    }
    // The section index is kept in each entry, e.g. "2:退出登录" for sign-out in the third section, so
    // one vector comparison checks titles, order and grouping together.
    static std::vector<std::string> rows(MoreViewController& screen) {
        std::vector<std::string> titles;
        for (int section = 0; section < screen.myTableView()->numberOfSections(); ++section)
            for (int row = 0; row < screen.myTableView()->numberOfRows(section); ++row)
                titles.push_back(std::to_string(section) + ":" +
                                 screen.myTableView()->cellForRow({section, row})->textLabel()->text());
        return titles;
    }
    // Taps the row titled `title` and answers the screen on top afterwards.
    std::shared_ptr<kit::ViewController> tapRow(const std::string& title) {
        EXPECT_TRUE(kit::test::tapText(top()->view(), title)) << title;
        // Draining runs the pushes and requests the tap queued, so top() is the screen the tap
        // opened.
        drain();
        return top();
    }
};

// "mainEnable" "0" is the reduced mode: the feedback row goes and one ads banner appears; a
// signed-out user loses the whole sign-out section 2.
TEST_F(MoreTest, RowsFollowTheModeAndTheSignedInUser) {
    struct Case {
        bool reduced;
        bool signedIn;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {false,
         true,
         {"0:版本", "0:关于我们", "0:意见反馈", "1:帮助中心", "1:服务协议", "1:消费者保障说明", "2:退出登录"}},
        {false, false, {"0:版本", "0:关于我们", "0:意见反馈", "1:帮助中心", "1:服务协议", "1:消费者保障说明"}},
        {true, true, {"0:版本", "0:关于我们", "1:帮助中心", "1:服务协议", "1:消费者保障说明", "2:退出登录"}},
    };
    for (const Case& c : cases) {
        kit::UserDefaults::standard().set("mainEnable", c.reduced ? "0" : "1");
        // Id "7" with an empty token must count as signed out, as the second case's missing
        // sign-out row shows.
        signIn("7", c.signedIn ? "tk7" : "");
        auto screen = open();
        EXPECT_EQ(rows(*screen), c.rows);
        EXPECT_EQ(kit::test::findAllOf<kit::AdsBanner>(screen->view()).size(), c.reduced ? 1u : 0u);
        EXPECT_TRUE(tabs->isTabBarHidden());
        // Only the version row shows "v1.4", in red.
        const auto versions = kit::test::findAll(screen->view(), [](const kit::View& view) {
            return kit::test::shownText(view) == MoreViewController::version;
        });
        ASSERT_EQ(versions.size(), 1u);
        EXPECT_EQ(std::static_pointer_cast<kit::Label>(versions[0])->textColor(), kit::Color::red());
        // Popping to the root lets the next case's open() push onto the same base.
        stack(userCentreTab)->popToRootViewController(false);
    }
}

TEST_F(MoreTest, SignOutEmptiesTheUserAndKeepsEverythingElse) {
    auto& defaults = kit::UserDefaults::standard();
    for (const auto& [key, value] : {std::pair{"headImage", "http://shop.test/a.png"},
                                     {"nickName", "幸运星"},
                                     {"money", "88"},
                                     {"account", "13800000001"},
                                     {"deliveryName", "张三"},
                                     {"freezeMoney", "12"},
                                     {"shopCartMArr", "[]"}})
        defaults.set(key, value);
    push(std::make_shared<kit::ViewController>(), userCentreTab);
    auto screen = open();
    // end()[-2] is the plain controller pushed just below More; sign-out must pop back to it and
    // show the tab bar again.
    auto below = stack(userCentreTab)->viewControllers().end()[-2];
    tapRow(MoreViewController::signOutTitle);
    // These keys must be kept as empty strings rather than removed, so both has() and the empty
    // value are checked.
    for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"}) {
        EXPECT_TRUE(defaults.has(key)) << key;
        EXPECT_EQ(defaults.string(key), "") << key;
    }
    for (const auto& [key, value] : {std::pair{"account", "13800000001"},
                                     {"deliveryName", "张三"},
                                     {"freezeMoney", "12"},
                                     {"shopCartMArr", "[]"},
                                     {"EncryptionAlgorithm", kCipher}})
        EXPECT_EQ(defaults.string(key), value) << key;
    EXPECT_EQ(top(), below);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(MoreTest, FeedbackNeedsASignedInUserAndSigningInThereBringsSignOut) {
    signIn("", "");
    auto screen = open();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(tapRow("意见反馈")));
    // Signing in while the login screen is up and then popping it must make More show the sign-out
    // row, so More refreshes as it reappears.
    signIn();
    stack(userCentreTab)->popViewController(false);
    EXPECT_TRUE(kit::test::findText(screen->view(), MoreViewController::signOutTitle));
    EXPECT_TRUE(std::dynamic_pointer_cast<FeedbackViewController>(tapRow("意见反馈")));
    // Feedback opened from More gets an empty title.
    EXPECT_EQ(std::dynamic_pointer_cast<FeedbackViewController>(top())->titleStr(), "");
    stack(userCentreTab)->popViewController(false);
    // The version row is not a link: tapping it leaves More on top.
    EXPECT_EQ(tapRow("版本"), screen);
}

// The about page must use shop.test while the other three use the web host set in SetUp, and every
// page must issue exactly one request.
TEST_F(MoreTest, EachPageLoadsItsAddressAndClearsTheCookies) {
    struct Case {
        const char* row;
        std::function<bool(const std::shared_ptr<kit::ViewController>&)> is;
        const char* address;
    };
    const Case cases[] = {
        {"关于我们", [](auto s) { return std::dynamic_pointer_cast<AboutViewController>(s) != nullptr; },
         "http://shop.test/api/web/aboutus.html"},
        {"帮助中心", [](auto s) { return std::dynamic_pointer_cast<HelpViewController>(s) != nullptr; },
         "http://web.test/api/web/help.html"},
        {"服务协议", [](auto s) { return std::dynamic_pointer_cast<ProtocolViewController>(s) != nullptr; },
         "http://web.test/api/web/service.html"},
        {"消费者保障说明", [](auto s) { return std::dynamic_pointer_cast<GuaranteeViewController>(s) != nullptr; },
         "http://web.test/api/web/consumer.html"},
    };
    auto screen = open();
    for (const Case& c : cases) {
        // A cookie is set before each tap, so an empty store afterwards shows that opening that
        // page cleared it.
        kit::CookieStore::shared().setCookieFromHeader("http://web.test/", "visit=1");
        transport->clearRequests();
        auto page = tapRow(c.row);
        EXPECT_TRUE(c.is(page)) << c.row;
        ASSERT_EQ(transport->requests().size(), 1u) << c.row;
        EXPECT_EQ(transport->requests()[0].url, c.address);
        EXPECT_TRUE(kit::CookieStore::shared().cookies().empty()) << c.row;
        // The More page keeps the tab bar hidden under its pages.
        std::dynamic_pointer_cast<WebPageViewController>(page)->leftItemClick();
        EXPECT_TRUE(tabs->isTabBarHidden());
        EXPECT_EQ(top(), screen);
    }
}

TEST_F(MoreTest, HelpPageCarriesTheBannerInReducedMode) {
    kit::UserDefaults::standard().set("mainEnable", "0");
    open();
    auto help = tapRow("帮助中心");
    const auto banners = kit::test::findAllOf<kit::AdsBanner>(help->view());
    ASSERT_EQ(banners.size(), 1u);
    // In reduced mode the help page carries exactly one banner, 50 points high.
    EXPECT_EQ(banners[0]->frame().height, 50);
}

TEST_F(MoreTest, MenuPagesCoverTheTabBarAndTheActivityAddressIsEscapedOnce) {
    // The stored activity address mixes raw Chinese, a space and an already escaped query.
    kit::UserDefaults::standard().set("userCenterActivity", "http://web.test/api/web/活动 页.html?q=%E4%B8%AD");
    struct Case {
        std::shared_ptr<MenuPageViewController> page;
        const char* address;
    };
    const Case cases[] = {
        {AskViewController::create("客服咨询"), "http://web.test/api/web/consult.html"},
        {ActivityWebViewController::create("活动专区"),
         "http://web.test/api/web/%E6%B4%BB%E5%8A%A8%20%E9%A1%B5.html?q=%E4%B8%AD"},
    };
    for (const Case& c : cases) {
        transport->clearRequests();
        push(c.page, userCentreTab);
        EXPECT_TRUE(tabs->isTabBarHidden());
        EXPECT_TRUE(kit::test::findText(c.page->view(), c.page->titleStr()));
        ASSERT_EQ(transport->requests().size(), 1u);
        EXPECT_EQ(transport->requests()[0].url, c.address);
        c.page->leftItemClick();
        // Time is advanced so the pop can finish before the tab bar is expected back.
        advance(1);
        EXPECT_FALSE(tabs->isTabBarHidden());
    }
}

}  // namespace
