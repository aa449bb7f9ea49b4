/*
 * Tests the app delegate's launch and life cycle against the fake transport from
 * RequestTestFixture. The tests cover the order of the app's own fetches, when the configuration
 * is fetched again, how a notice and an update combine into one dialog, and how failed writes on a
 * full disk are reported. They also cover what a sign-out leaves stored, the tab shell and its
 * cart badge, the stored network status and the outside services. Each test launches through
 * launch() and calls drain() before checking results. endpoints() filters the recorded requests
 * down to the application's own fetches.
 */
#include "app/AppDelegate.h"

#include "catalogue/AllCommodityViewController.h"
#include "catalogue/MainViewController.h"
#include "catalogue/PublishViewController.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "shop/ShopCartCell.h"
#include "shop/ShopCartViewController.h"
#include "support/FullDisk.h"
#include "support/RequestTestFixture.h"
#include "ui/CustomDialogView.h"
#include "ui/YJAlertView.h"
#include "usercenter/UserCenterViewController.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsService.h"
#include "kit/services/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"

#include <functional>
#include <set>
#include <string>

namespace {

class AppDelegateTest : public RequestTestFixture {
protected:
    // Gives the four startup endpoints fixed answers and resets the shared application, so each
    // test starts unlaunched. A test that needs other answers routes the endpoint again before
    // launching.
    void SetUp() override {
        RequestTestFixture::SetUp();
        kit::Application::shared().reset();
        transport->routeJson("CIPHER.php", {{"succeed", "1"}, {"cipher", kCipher}});
        transport->routeJson("CONF.php", {{"succeed", "1"}, {"enable", "0"}});
        transport->routeJson("NOTICE.php", {{"succeed", "0"}});
        transport->routeJson("UPDATE.php", {{"enable", "0"}});
    }
    void TearDown() override {
        // The application is reset before the delegate is dropped, so it does not keep the old
        // delegate across tests.
        kit::Application::shared().reset();
        delegate.reset();
        RequestTestFixture::TearDown();
    }

    void launch() {
        delegate = std::make_shared<AppDelegate>();
        kit::Application::shared().setDelegate(delegate);
        kit::Application::shared().launch();
    }

    // The application's own fetches, in order; the tab screens' list requests are theirs to test.
    std::vector<std::string> endpoints() {
        // The endpoint name is the last path segment. For example, ".../x/CONF.php" gives
        // "CONF.php". When a path has no slash, rfind returns npos and npos + 1 is 0, so the whole
        // path is used.
        static const std::set<std::string> own{"CIPHER.php", "CONF.php", "NOTICE.php", "UPDATE.php", "DEBUG.php"};
        std::vector<std::string> names;
        for (const auto& request : transport->requests()) {
            std::string path = request.path();
            std::string name = path.substr(path.rfind('/') + 1);
            if (own.count(name)) names.push_back(name);
        }
        return names;
    }

    std::shared_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, FirstLaunchAsksForTheCipherAloneThenTheOtherFetchesInOrder) {
    launch();
    // Before drain only the cipher request has gone out. The other three follow once its answer is
    // handled.
    EXPECT_EQ(endpoints(), std::vector<std::string>{"CIPHER.php"});
    drain();
    EXPECT_EQ(endpoints(), (std::vector<std::string>{"CIPHER.php", "CONF.php", "NOTICE.php", "UPDATE.php"}));
}

TEST_F(AppDelegateTest, LaunchWithStoredCipherSkipsItUntilASignatureFails) {
    // With a cipher already stored, launch starts straight with the configuration.
    storeCipher();
    launch();
    drain();
    EXPECT_EQ(endpoints(), (std::vector<std::string>{"CONF.php", "NOTICE.php", "UPDATE.php"}));

    int notices = 0;
    transport->route("NOTICE.php", [&notices](const kit::HttpRequest&) {
        kit::HttpResponse response;
        response.status = 200;
        response.contentType = "application/json";
        // Only the first notice answer carries the failed-signature message. Later answers do not,
        // so the new cipher's round does not trigger yet another cipher fetch.
        response.body = ++notices == 1 ? R"({"succeed":"0","msg":"校验失败"})" : R"({"succeed":"0"})";
        return response;
    });
    kit::Application::shared().enterBackground();
    kit::Application::shared().enterForeground();
    drain();
    // Foreground: notice and update again, no configuration on the same day; the failed
    // signature brings a new cipher, whose success starts another round.
    auto names = endpoints();
    // Entries 0 to 2 come from launch, and entries 3 to 5 are the first three fetches after
    // returning to the foreground.
    std::vector<std::string> afterForeground(names.begin() + 3, names.begin() + 6);
    EXPECT_EQ(afterForeground, (std::vector<std::string>{"NOTICE.php", "UPDATE.php", "CIPHER.php"}));
    // One configuration fetch comes from launch and the second from the round started by the new
    // cipher.
    EXPECT_EQ(transport->requestsTo("CONF.php").size(), 2u);
}

TEST_F(AppDelegateTest, ForegroundOnANewDayFetchesTheConfigurationAgain) {
    storeCipher();
    launch();
    drain();
    // Moves the manual clock one day (86400 seconds) past the start, so the next foreground counts
    // as a new day.
    kit::Clock::useManual(kStart + 86400);
    kit::Application::shared().enterBackground();
    kit::Application::shared().enterForeground();
    drain();
    EXPECT_EQ(transport->requestsTo("CONF.php").size(), 2u);
}

TEST_F(AppDelegateTest, NoticeAndUpdateArrivingTogetherShowOneDialog) {
    storeCipher();
    transport->routeJson("NOTICE.php", {{"succeed", "1"}, {"msg", "停服维护"}});
    transport->routeJson("UPDATE.php", {{"enable", "1"}, {"msg", "有新版本"}, {"url", "http://shop.test/app"}});
    launch();
    drain();
    std::vector<std::string> shown;
    for (const auto& view : delegate->window->subviews())
        if (auto dialog = std::dynamic_pointer_cast<CustomDialogView>(view)) shown.push_back(dialog->message());
    // Both answers ask for a dialog, but only the notice's message appears.
    EXPECT_EQ(shown, std::vector<std::string>{"停服维护"});
}

TEST_F(AppDelegateTest, CartAddsOnAFullDiskAreToldOnceAndSavedOnceThereIsRoom) {
    launch();
    drain();
    // Counts only the toasts with the full-disk text, so other toasts on the window are ignored.
    auto toasts = [this] {
        int shown = 0;
        for (const auto& toast : kit::test::findAllOf<YJAlertView>(delegate->window))
            shown += kit::test::findText(toast, "存储空间不足，未能保存") != nullptr;
        return shown;
    };
    // What a restart would read.
    auto storedCart = [this] {
        // A fresh store opened on the data directory sees only what reached the disk, not the
        // in-memory defaults.
        kit::UserDefaults stored;
        stored.open(dataDirectory);
        return stored.object("shopCartMArr");
    };
    const kit::Json record = {{"p_id", "7"}, {"re_num", "100"}};
    {
        FullDisk disk(dataDirectory);
        Cart::shared().add(record);
        drain();
        EXPECT_EQ(toasts(), 1);
        Cart::shared().add(record);
        drain();
        EXPECT_EQ(toasts(), 1) << "told once, not at every failed write";
        // The scope below ends the full disk, and the next add is written with room available.
        EXPECT_TRUE(storedCart().is_null());
    }
    Cart::shared().add(record);
    drain();
    EXPECT_EQ(kit::textOf(storedCart()[0], "shopNum"), "30");
}

// The user signed in by this client, or by an earlier version whose store holds no sign-in pass.
class AppDelegateSignOutTest : public AppDelegateTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AppDelegateSignOutTest, ASignOutOnADiskFullSinceLaunchIsToldAndHoldsThroughRestarts) {
    const bool storedByAnEarlierVersion = GetParam();
    auto& defaults = kit::UserDefaults::standard();
    const kit::Json cart = kit::Json::array({{{"p_id", "7"}, {"shopNum", "10"}}});
    // Old-format keys are written straight into the defaults, while the other case stores the
    // sign-in through SignedInUser.
    if (storedByAnEarlierVersion) {
        defaults.set("userid", "7");
        defaults.set("userToken", "tk7");
        defaults.set("money", "88");
    } else {
        SignedInUser::store({{"u_id", "7"}, {"token", "tk7"}, {"money", "88"}});
    }
    storeCipher();
    defaults.set("account", "13800000001");
    defaults.set("shopCartMArr", cart);
    // Everything is written while the disk still has room and then reopened from disk, so the
    // launch below reads a real stored state.
    ASSERT_TRUE(defaults.synchronize());
    ASSERT_TRUE(defaults.open(dataDirectory));
    // Throws away the application and the delegate and reopens the defaults from disk, as a real
    // restart would.
    auto restart = [this] {
        kit::Application::shared().reset();
        delegate.reset();
        ASSERT_TRUE(kit::UserDefaults::standard().open(dataDirectory));
        launch();
        drain();
    };
    auto toasts = [this] { return kit::test::findAllOf<YJAlertView>(delegate->window).size(); };

    FullDisk disk(dataDirectory);
    launch();
    drain();
    EXPECT_TRUE(SignedInUser::isSignedIn());
    // A write nobody asked for fails first and is told; the sign-out later is told on its own.
    defaults.set("noticeIfoNum", 3);
    defaults.synchronize();
    drain();
    EXPECT_EQ(toasts(), 1u);
    kit::Clock::advance(YJAlertView::lifetime);
    EXPECT_EQ(toasts(), 0u);

    auto tabs = delegate->mainTabBarController;
    // Reaches sign-out through the user centre tab, then "更多", then "退出登录".
    tabs->setSelectedIndex(tabIndex(*tabs, ShopTab::userCenter));
    drain();
    ASSERT_TRUE(kit::test::tapText(delegate->window, "更多"));
    drain();
    ASSERT_TRUE(kit::test::tapText(delegate->window, "退出登录"));
    drain();
    EXPECT_FALSE(SignedInUser::isSignedIn());
    EXPECT_EQ(toasts(), 1u) << "the sign-out's failed write is told";

    // The first restart runs with the disk still full and the second after it is freed. Both must
    // keep the user signed out, clear the user keys, and keep the account, the cart and the
    // cipher.
    for (bool full : {true, false}) {
        if (!full) disk.free();
        restart();
        EXPECT_FALSE(SignedInUser::isSignedIn()) << (full ? "disk still full" : "space returned");
        for (const char* key : {"userid", "userToken", "headImage", "nickName", "money"})
            EXPECT_EQ(defaults.string(key), "") << key;
        EXPECT_EQ(defaults.string("account"), "13800000001");
        EXPECT_EQ(defaults.object("shopCartMArr"), cart);
        EXPECT_EQ(defaults.string("EncryptionAlgorithm"), kCipher);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, AppDelegateSignOutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives each instance a readable name in place of 0 and 1.
                             return std::string(info.param ? "StoredByAnEarlierVersion" : "SignedInHere");
                         });

TEST_F(AppDelegateTest, ChangesTheUserMakesAreToldAlsoWhenTheDiskWasFullBefore) {
    launch();
    drain();
    FullDisk disk(dataDirectory);
    kit::UserDefaults::standard().set("noticeIfoNum", 3);
    kit::UserDefaults::standard().synchronize();
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"cart add",
         [] {
             Cart::shared().add({{"p_id", "7"}, {"re_num", "100"}});
         }},
        {"nickname", [] { UserProfile::storeNickName("幸运星"); }},
        {"sign-in",
         [] {
             SignedInUser::store({{"u_id", "7"}, {"token", "tk7"}, {"money", "88"}});
         }},
        {"sign-out", [] { SignedInUser::signOut(); }},
    };
    for (const Case& c : cases) {
        // Advancing one toast lifetime clears the previous case's toast, so each case must show
        // exactly one new toast even though a failed write was already reported before the loop.
        kit::Clock::advance(YJAlertView::lifetime);  // the toast before is gone
        c.make();
        drain();
        EXPECT_EQ(kit::test::findAllOf<YJAlertView>(delegate->window).size(), 1u) << c.change;
    }
}

TEST_F(AppDelegateTest, ShellHasFiveStacksWithTheirImagesAndTheCartBadge) {
    // Two stored cart entries should show as the badge "2" on the cart tab, index 3.
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({{{"p_id", "1"}}, {{"p_id", "2"}}}));
    launch();
    auto tabs = delegate->mainTabBarController;
    ASSERT_EQ(tabs->viewControllers().size(), 5u);
    auto stack = [&](int index) {
        return std::dynamic_pointer_cast<kit::NavigationController>(tabs->viewControllers()[index]);
    };
    auto root = [&](int index) { return stack(index)->viewControllers().front(); };
    // Each screen draws its own bar, so no stack shows the platform's.
    for (int index = 0; index < 5; ++index) EXPECT_TRUE(stack(index)->isNavigationBarHidden()) << index;
    EXPECT_TRUE(std::dynamic_pointer_cast<MainViewController>(root(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<AllCommodityViewController>(root(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<PublishViewController>(root(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopCartViewController>(root(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<UserCenterViewController>(root(4)));
    EXPECT_EQ(delegate->viewController, tabs);
    EXPECT_EQ(delegate->window->rootViewController(), tabs);
    EXPECT_EQ(tabs->badgeValue(3), "2");
    EXPECT_EQ(kit::Application::shared().statusBarStyle(), kit::Application::StatusBarStyle::LightContent);
}

TEST_F(AppDelegateTest, TheShellNamesItsTabsAndItsCartBadgeFollowsTheCartScreen) {
    auto line = [](const std::string& pid) {
        return kit::Json{{"p_id", pid}, {"title", "商品" + pid}, {"num", "1000"}, {"re_num", "1000"}, {"shopNum", "2"}};
    };
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({line("1"), line("2"), line("3")}));
    launch();
    auto tabs = delegate->mainTabBarController;
    EXPECT_EQ(tabIndex(*tabs, ShopTab::home), 0);
    EXPECT_EQ(tabIndex(*tabs, ShopTab::allProducts), 1);
    EXPECT_EQ(tabIndex(*tabs, ShopTab::latestAnnounced), 2);
    EXPECT_EQ(tabIndex(*tabs, ShopTab::cart), 3);
    EXPECT_EQ(tabIndex(*tabs, ShopTab::userCenter), 4);
    EXPECT_EQ(tabs->badgeValue(3), "3");

    tabs->setSelectedIndex(3);
    auto stack = std::dynamic_pointer_cast<kit::NavigationController>(tabs->viewControllers()[3]);
    auto cart = std::dynamic_pointer_cast<ShopCartViewController>(stack->viewControllers().front());
    ASSERT_TRUE(cart);
    // Deletes the first row three times: the badge goes 2, 1, and is empty once the cart is empty.
    for (int left = 2; left >= 0; --left) {
        auto row = std::dynamic_pointer_cast<ShopCartCell>(cart->myTableView()->cellForRow({0, 0}));
        ASSERT_TRUE(row);
        kit::test::tap(row->deleteButton());
        EXPECT_EQ(tabs->badgeValue(3), left ? std::to_string(left) : "");
    }
}

TEST_F(AppDelegateTest, CartBadgeCountsOnlyTheStoredEntriesThatAreProducts) {
    // The number 7 and the null are not product entries, so only the one object counts.
    kit::UserDefaults::standard().set("shopCartMArr", kit::Json::array({7, {{"p_id", "1"}}, nullptr}));
    launch();
    EXPECT_EQ(delegate->mainTabBarController->badgeValue(3), "1");
}

TEST_F(AppDelegateTest, SeparatorLineHidesAndShowsWithTheTabBar) {
    launch();
    auto tabs = delegate->mainTabBarController;
    const auto& line = tabs->lineView();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame().y, 667 - 50);
    EXPECT_EQ(line->frame().height, 1);
    EXPECT_FALSE(line->isHidden());
    // Hiding without animation and showing with animation both change the line's visibility along
    // with the bar.
    tabs->setTabBarHidden(true, false);
    EXPECT_TRUE(line->isHidden());
    tabs->setTabBarHidden(false, true);
    EXPECT_FALSE(line->isHidden());
}

TEST_F(AppDelegateTest, ReachabilityIsStoredAsTheNetworkStatus) {
    struct Case {
        DeviceFacts::Reachability reach;
        std::string radio;
        kit::Json stored;
    };
    const Case cases[] = {
        {DeviceFacts::Reachability::wifi, "", "wifi"},
        {DeviceFacts::Reachability::mobile, "LTE", "4G"},
        {DeviceFacts::Reachability::notReachable, "", "notnetwork"},
        {DeviceFacts::Reachability::mobile, "HSDPA", "3G"},
        {DeviceFacts::Reachability::wifi, "HSDPA", "wifi"},
        {DeviceFacts::Reachability::mobile, "NR", nullptr},  // unknown technology: key removed
    };
    launch();
    // Each case sets the fake device's reachability and radio, waits one poll interval, then
    // checks the stored value. On wifi the radio is ignored, and an unknown technology such as
    // "NR" removes the key.
    for (const auto& c : cases) {
        facts->reach = c.reach;
        facts->radio = c.radio;
        kit::Clock::advance(ReachabilityMonitor::pollInterval);
        EXPECT_EQ(kit::UserDefaults::standard().object("netWorkStatus"), c.stored) << c.radio;
    }
}

TEST_F(AppDelegateTest, OutsideServicesStartWithOneKeyAndPushIsRegistered) {
    launch();
    auto& analytics = kit::AnalyticsService::shared();
    EXPECT_TRUE(analytics.isStarted());
    EXPECT_EQ(analytics.channel(), "App Store");
    // Push is set up with the same key that analytics started with.
    EXPECT_EQ(kit::PushService::shared().appKey(), analytics.appKey());
    const auto& settings = kit::Application::shared().remoteNotificationSettings();
    EXPECT_EQ(settings["categories"][0]["identifier"], "category1");
}

}  // namespace
