/*
 * Tests the user-centre screen through the shared UserCentreScreenTest fixture. A fake transport
 * answers each endpoint by path and records every request. Each test opens the screen on the
 * user-centre tab, then drives it by making it appear again, tapping identified views or selecting
 * menu rows. It then checks stored defaults, label texts, the recorded requests and the controller
 * on top of the tab's stack. Holding responses lets a test look at the screen before any answer
 * lands; releaseAll followed by drain then delivers the held answers.
 */
#include "support/UserCentreScreenTest.h"

#include "usercenter/ActivityWebViewController.h"
#include "usercenter/AskViewController.h"
#include "usercenter/BaskViewController.h"
#include "usercenter/FeedbackViewController.h"
#include "usercenter/LuckyViewController.h"
#include "usercenter/MoreViewController.h"
#include "usercenter/UserCenterViewController.h"
#include "usercenter/UserInfoViewController.h"
#include "usercenter/UserItemCell.h"
#include "usercenter/UserMenu.h"

#include "session/SessionNotifications.h"
#include "shop/AddressViewController.h"
#include "shop/FrostListViewController.h"
#include "shop/IndentViewController.h"
#include "shop/LogisticsViewController.h"
#include "shop/TopUpViewController.h"
#include "shop/TopupRecordViewController.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/CustomDialogView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/ShareService.h"
#include "kit/ui/ActionSheet.h"

#include <functional>

using kit::Json;

namespace {

// Eleven menu items, one for each row type the tests tap, including "share" and "gift". The tests
// expect neither of those two to push a screen.
const Json kFullMenu = Json::parse(R"([{"type":"buy","title":"抢单记录"},{"type":"lucky","title":"中奖记录"},
    {"type":"bask","title":"晒单记录"},{"type":"address","title":"收货地址"},{"type":"logistics","title":"物流发放"},
    {"type":"ask","title":"客服咨询"},{"type":"topup","title":"充值记录"},{"type":"feedback","title":"意见反馈"},
    {"type":"activity","title":"活动专区"},{"type":"share","title":"分享给好友"},{"type":"gift","title":"礼物"}])");

// A successful profile answer whose keys the first test traces into stored defaults. "phone" is an
// empty string, so the stored delivery phone is expected to be empty rather than removed.
const Json kProfile = Json::parse(R"({"succeed":"1","msg":"","img":"http://shop.test/a.png","money":"88",
    "nickname":"幸运星","account":"13800000001","name":"张三","mobile":"13900000000","phone":"",
    "region":"广东省 深圳市 南山区","address":"科技园"})");

// Fixture for the user-centre screen. The base fixture has already stored the cipher and signed in
// before these routes are added.
class UserCenterTest : public UserCentreScreenTest {
protected:
    // Both endpoints are routed before any test opens the screen, so the first appearance gets the
    // full menu and profile unless a test reroutes first.
    void SetUp() override {
        UserCentreScreenTest::SetUp();
        transport->routeJson("MENU.php", kFullMenu);
        transport->routeJson("USER.php", kProfile);
    }
    // The share service is a shared instance that keeps every sheet presented, so it is reset here
    // to keep one test's sheets out of the next.
    void TearDown() override {
        kit::ShareService::shared().reset();
        UserCentreScreenTest::TearDown();
    }

    // The drain lets the requests of the first appearance be answered before the test looks,
    // unless responses are held.
    std::shared_ptr<UserCenterViewController> open() {
        push(screen, userCentreTab);
        drain();
        return screen;
    }
    // Leaves the screen and comes back to it.
    void appearAgain() {
        // Pushing and popping a blank controller without animation makes the screen disappear and
        // appear again, which reruns its appearance requests; drain then delivers any answers that
        // are not held.
        stack(userCentreTab)->pushViewController(std::make_shared<kit::ViewController>(), false);
        stack(userCentreTab)->popViewController(false);
        drain();
    }
    // The answer is given as text and parsed here, so cases can be written inline as raw strings.
    void routeFreeze(const std::string& answer) { transport->routeJson("USER_FREEZE.php", Json::parse(answer)); }
    static std::string stored(const char* key) {
        auto& defaults = kit::UserDefaults::standard();
        return defaults.has(key) ? defaults.string(key) : "<none>";
    }
    std::shared_ptr<UserItemCell> row(int index) const {
        // Yields null when the cell at that index is not a UserItemCell, which the callers assert
        // on.
        return std::dynamic_pointer_cast<UserItemCell>(screen->myCollectionView()->cellForItem({0, index}));
    }
    // Taps the menu row of `type` and answers the screen it opened, if any.
    std::shared_ptr<kit::ViewController> openRow(const std::string& type) {
        // The top controller is taken before the tap; an unchanged top afterwards means the row
        // pushed nothing, as with the share and gift rows.
        const auto before = top();
        for (int i = 0; i < static_cast<int>(screen->userItemArr().size()); ++i) {
            // The whole "type" value is compared with Json(), so an item with no type, or with a
            // non-string type, never matches a string.
            if (screen->userItemArr()[static_cast<size_t>(i)].value("type", Json()) == type) {
                screen->myCollectionView()->selectItem({0, i});
                // advance(1) lets a push made after a delay land before the top is compared.
                advance(1);
                return top() == before ? nullptr : top();
            }
        }
        // A non-fatal failure that still returns null, so the caller's own assert on the result
        // stops the case.
        ADD_FAILURE() << "no row " << type;
        return nullptr;
    }

    // Each test gets a new controller, because gtest builds a new fixture instance for every test.
    std::shared_ptr<UserCenterViewController> screen = UserCenterViewController::create();
};

// The cases run in order on one open screen, and the defaults are not cleared between them, so
// each case's expectations build on what earlier cases stored. For example, the "refused" case
// still expects money "88", because the "full" case stored it and no later case overwrote it.
TEST_F(UserCenterTest, ProfileAnswerIsStoredAndShownKeyByKey) {
    struct Case {
        const char* name;
        Json answer;
        std::vector<std::pair<const char*, const char*>> stored;  // key, value ("<none>": removed)
        const char* nickname;
        const char* money;
    };
    // Drops money, account, name and img and nulls the nickname, while "succeed" stays "1" and the
    // delivery region stays. The case can then tell keys that are kept from keys that are removed.
    Json partial = kProfile;
    for (const char* key : {"money", "account", "name", "img"}) partial.erase(key);
    partial["nickname"] = nullptr;
    // A refused answer with a nickname different from kProfile's. If that nickname were stored or
    // shown, the expectations would catch it.
    Json refused = kProfile;
    refused["succeed"] = "0";
    refused["nickname"] = "别人";
    const std::vector<Case> cases = {
        {"full",
         kProfile,
         {{"nickName", "幸运星"},
          {"money", "88"},
          {"headImage", "http://shop.test/a.png"},
          {"account", "13800000001"},
          {"deliveryName", "张三"},
          {"deliveryMobile", "13900000000"},
          {"deliveryPhone", ""},
          {"deliveryRegion", "广东省 深圳市 南山区"},
          {"deliveryAddress", "科技园"}},
         "幸运星",
         "88"},
        // Coins and account keep what was stored rather than "(null)"; other keys go.
        {"partial",
         partial,
         {{"nickName", "<none>"},
          {"money", "88"},
          {"headImage", "<none>"},
          {"account", "13800000001"},
          {"deliveryName", "<none>"},
          {"deliveryRegion", "广东省 深圳市 南山区"}},
         "",
         "88"},
        {"refused", refused, {{"nickName", "<none>"}, {"money", "88"}}, "", "88"},
        {"not a dictionary", Json::array({kProfile}), {{"nickName", "<none>"}}, "", "88"},
    };
    open();
    for (const Case& c : cases) {
        transport->routeJson("USER.php", c.answer);
        // Calling getUserInfo directly sends the profile request without a re-appearance, so only
        // the newly routed answer is read.
        screen->getUserInfo();
        drain();
        for (const auto& [key, value] : c.stored) EXPECT_EQ(stored(key), value) << c.name << " " << key;
        EXPECT_EQ(screen->profile()->userNameLabel()->text(), c.nickname) << c.name;
        EXPECT_EQ(screen->profile()->moneyLabel()->text(), c.money) << c.name;
    }
}

TEST_F(UserCenterTest, HeaderShowsTheStoredUserFirstAndFollowsTheToken) {
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("nickName", "先前的");
    defaults.set("money", "5");
    // Held responses keep the profile answer out, so the header can only have been filled from the
    // stored defaults.
    transport->holdResponses(true);
    open();
    EXPECT_FALSE(screen->profile()->userInfoView()->isHidden());
    EXPECT_TRUE(screen->profile()->loginView()->isHidden());
    EXPECT_EQ(screen->profile()->userNameLabel()->text(), "先前的");

    // Another account signed in meanwhile: its stored values show at once.
    signIn("9", "tk9");
    defaults.set("nickName", "新用户");
    defaults.set("money", "0");
    appearAgain();
    EXPECT_EQ(screen->profile()->userNameLabel()->text(), "新用户");
    EXPECT_EQ(screen->profile()->moneyLabel()->text(), "0");
    // The held answers are delivered here, before the signed-out part, so none of them can land
    // later and change that part's header.
    transport->releaseAll();
    drain();

    // A user id without a token: the signed-out header, and no profile request.
    signIn("9", "");
    transport->holdResponses(false);
    // The request log starts empty, so the counts that follow cover only the next appearance.
    transport->clearRequests();
    appearAgain();
    EXPECT_TRUE(screen->profile()->userInfoView()->isHidden());
    EXPECT_FALSE(screen->profile()->loginView()->isHidden());
    EXPECT_EQ(screen->profile()->headImageView()->imageName(), "userhead");
    EXPECT_TRUE(transport->requestsTo("USER.php").empty());
    ASSERT_EQ(transport->requestsTo("MENU.php").size(), 1u);
    EXPECT_EQ(queryValue(transport->requestsTo("MENU.php")[0], "u_id"), "9");
}

TEST_F(UserCenterTest, RequestsCarryTheirKeysInOrderAndTheirSigns) {
    open();
    // One menu request between building the screen and its first appearance.
    const auto menus = transport->requestsTo("MENU.php");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(queryKeys(menus[0]),
              (std::vector<std::string>{"version", "udid", "idfa", "device_type", "yueyu", "phonecard", "carriername",
                                        "vpn", "routername", "routermac", "networktype", "osversion", "u_id"}));
    EXPECT_EQ(queryValue(menus[0], "version"), "1_0_0");
    EXPECT_EQ(queryValue(menus[0], "u_id"), "7");
    // The sign covers a different key order from the query and leaves out device_type,
    // carriername, vpn, routername, routermac and u_id's neighbours that are not listed. signOver
    // concatenates the listed values in this order before signing.
    EXPECT_EQ(menus[0].header("sign"), signOver(menus[0], {"u_id", "udid", "idfa", "yueyu", "phonecard", "networktype",
                                                           "osversion", "version"}));
    const auto profiles = transport->requestsTo("USER.php");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(queryKeys(profiles[0]), (std::vector<std::string>{"u_id", "token", "udid", "idfa"}));
    EXPECT_EQ(queryValue(profiles[0], "token"), "tk7");
    EXPECT_EQ(profiles[0].header("sign"), signOver(profiles[0], {"u_id", "token", "udid", "idfa"}));

    // Signed out: the menu with an empty user id, no profile.
    kit::UserDefaults::standard().set("userid", "");
    kit::UserDefaults::standard().set("userToken", "");
    transport->clearRequests();
    appearAgain();
    EXPECT_TRUE(transport->requestsTo("USER.php").empty());
    ASSERT_EQ(transport->requestsTo("MENU.php").size(), 1u);
    EXPECT_EQ(queryValue(transport->requestsTo("MENU.php")[0], "u_id"), "");
}

TEST_F(UserCenterTest, ProfileNotificationWhileAProfileRequestIsOutSendsNoSecond) {
    transport->holdResponses(true);
    open();
    // Posted while the first profile request is still held, the notification must not add a second
    // request.
    kit::NotificationCenter::defaultCenter().post(SessionNotifications::GetUserInfoNotification);
    EXPECT_EQ(transport->requestsTo("USER.php").size(), 1u);
    transport->releaseAll();
    drain();
    transport->holdResponses(false);
    // Once the first answer has arrived, the same notification is expected to send a second
    // request, bringing the count to 2.
    kit::NotificationCenter::defaultCenter().post(SessionNotifications::GetUserInfoNotification);
    drain();
    EXPECT_EQ(transport->requestsTo("USER.php").size(), 2u);
}

TEST_F(UserCenterTest, MenuRowsShowTheirItemsAndBrokenItemsStayInertRows) {
    // Malformed items: a bare number, a numeric type, a path-like type, and a title that is an
    // array. Each item must still get a row.
    transport->routeJson("MENU.php", Json::parse(R"([{"type":"buy","title":"抢单记录"}, 5, {"type":7,"title":"七"},
        {"type":"../x","title":"逃逸"}, {"type":"share","title":["x"]}])"));
    open();
    ASSERT_EQ(screen->myCollectionView()->numberOfItems(0), 5);
    struct Expected {
        const char* icon;
        const char* title;
    };
    // Only the valid string types "buy" and "share" get an icon name. The numeric-type item keeps
    // its title, while the array title and the non-object item show empty text.
    const Expected rows[] = {{"item_buy", "抢单记录"}, {"", ""}, {"", "七"}, {"", "逃逸"}, {"item_share", ""}};
    for (int i = 0; i < 5; ++i) {
        auto cell = row(i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->iconView()->imageName(), rows[i].icon) << i;
        EXPECT_EQ(cell->titleLabel()->text(), rows[i].title) << i;
    }
    // Selecting the bare-number row and the path-like row must push nothing, so the user centre
    // stays on top.
    screen->myCollectionView()->selectItem({0, 1});
    screen->myCollectionView()->selectItem({0, 3});
    EXPECT_EQ(top(), screen);

    // An answer that is no array leaves the menu; an empty one empties it.
    transport->routeJson("MENU.php", Json{{"succeed", "0"}});
    appearAgain();
    EXPECT_EQ(screen->myCollectionView()->numberOfItems(0), 5);
    transport->routeJson("MENU.php", Json::array());
    appearAgain();
    EXPECT_EQ(screen->myCollectionView()->numberOfItems(0), 0);
}

// The title a screen opened from the menu was given; "<other>" for a screen of another kind.
template <class Screen>
std::string titleOf(const std::shared_ptr<kit::ViewController>& opened) {
    auto screen = std::dynamic_pointer_cast<Screen>(opened);
    if (!screen) return "<other>";
    // The requires-expression chooses the call form when titleStr is a member function and
    // otherwise reads it as a data member, so one helper serves both kinds of screen.
    if constexpr (requires { screen->titleStr(); })
        return screen->titleStr();
    else
        return screen->titleStr;
}

TEST_F(UserCenterTest, MenuRowsOpenTheirScreensWithTheItemsTitle) {
    struct Case {
        const char* type;
        std::function<std::string(const std::shared_ptr<kit::ViewController>&)> title;
        const char* expected;
    };
    // Rows whose screens expose a title. For each row, the expected title is the one the menu item
    // gave that row in kFullMenu.
    const Case cases[] = {
        {"buy", titleOf<IndentViewController>, "抢单记录"},
        {"lucky", titleOf<LuckyViewController>, "中奖记录"},
        {"address", titleOf<AddressViewController>, "收货地址"},
        {"logistics", titleOf<LogisticsViewController>, "物流发放"},
        {"ask", titleOf<AskViewController>, "客服咨询"},
        {"topup", titleOf<TopupRecordViewController>, "充值记录"},
        {"feedback", titleOf<FeedbackViewController>, "意见反馈"},
        {"activity", titleOf<ActivityWebViewController>, "活动专区"},
    };
    open();
    for (const Case& c : cases) {
        auto opened = openRow(c.type);
        ASSERT_TRUE(opened) << c.type;
        EXPECT_EQ(c.title(opened), c.expected) << c.type;
        // Popping back without animation and draining makes the user centre the top again, which
        // the next openRow compares against.
        stack(userCentreTab)->popToViewController(*screen, false);
        drain();
    }
    auto bask = std::dynamic_pointer_cast<BaskViewController>(openRow("bask"));
    ASSERT_TRUE(bask);
    // Opened from the menu, the bask list is expected to have an empty product id, meaning it
    // lists the user's own records rather than one product's.
    EXPECT_EQ(bask->baskPidStr(), "");
    EXPECT_TRUE(tabs->isTabBarHidden());
    // Going back from the list must return to the user centre and show the tab bar again, which
    // the list hid while it was open.
    bask->leftItemClick();
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(tabs->isTabBarHidden()) << "back from the list to the user centre";
    stack(userCentreTab)->popToViewController(*screen, false);
    // The "gift" type has no screen, so the top does not change and openRow returns null.
    EXPECT_FALSE(openRow("gift"));

    // Signed out, every row opens the sign-in screen.
    kit::UserDefaults::standard().set("userToken", "");
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(openRow("gift")));
}

TEST_F(UserCenterTest, ShareRowHidesTheTabBarUntilTheSheetIsAnswered) {
    auto& defaults = kit::UserDefaults::standard();
    // The share sheet reads its link and text from these stored defaults.
    defaults.set("downLoadURL", "http://shop.test/app");
    defaults.set("shareText", "来试试手气");
    open();
    // The first answer dismisses the sheet and the second picks a target. After either one, the
    // tab bar must come back.
    for (const char* answer : {"关闭", "QQ空间"}) {
        EXPECT_FALSE(openRow("share"));
        EXPECT_TRUE(tabs->isTabBarHidden());
        auto& share = kit::ShareService::shared();
        ASSERT_TRUE(share.shownSheet());
        // Sheets accumulate in the service across loop passes, so back() is the one this pass
        // presented.
        const auto& sheet = share.presentedSheets().back();
        using Target = kit::ShareService::Target;
        EXPECT_EQ(sheet.targets,
                  (std::vector<Target>{Target::WechatTimeline, Target::Qzone, Target::WechatSession, Target::QQ}));
        EXPECT_EQ(sheet.shareText, "来试试手气");
        EXPECT_EQ(sheet.shareImage, "AppIcon");
        EXPECT_EQ(sheet.shareData.at(Target::WechatTimeline).url, "http://shop.test/app");
        EXPECT_EQ(sheet.shareData.at(Target::QQ).title, "星澜集市");
        EXPECT_EQ(sheet.shareData.at(Target::WechatTimeline).title, "");
        // The sheet's buttons are found by their visible text anywhere in the window, because the
        // sheet is not part of the screen's view.
        ASSERT_TRUE(kit::test::tapText(window, answer));
        EXPECT_FALSE(tabs->isTabBarHidden()) << answer;
    }
}

TEST_F(UserCenterTest, ReducedModeShowsSixFixedRowsAndNoCoins) {
    // Reduced mode is switched on before the first appearance, so the screen is expected to use
    // its fixed menu and never ask the server for one.
    kit::UserDefaults::standard().set("mainEnable", "0");
    open();
    EXPECT_TRUE(transport->requestsTo("MENU.php").empty());
    ASSERT_EQ(screen->userItemArr().size(), 6u);
    EXPECT_EQ(row(5)->titleLabel()->text(), "客服咨询");
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{
             screen->profile()->moneyImageView(), screen->profile()->moneyLabel(), screen->profile()->topUpButton()})
        EXPECT_TRUE(view->isHidden());
}

TEST_F(UserCenterTest, ReducedModeStartingLaterKeepsTheFixedMenuOverServerAnswers) {
    transport->holdResponses(true);
    open();
    // Reduced mode starts after the first appearance has already sent its held menu request. When
    // the full menu answer arrives later, it must not replace the fixed menu.
    kit::UserDefaults::standard().set("mainEnable", "0");
    appearAgain();
    transport->releaseAll();
    drain();
    EXPECT_EQ(screen->userItemArr(), UserMenu::reducedMenu());
    EXPECT_TRUE(screen->profile()->topUpButton()->isHidden());
}

TEST_F(UserCenterTest, FrozenTotalIsAskedForOnEachSignedInAppearanceAndShownBesideTheCoins) {
    // The stored total shows at once, before any answer.
    transport->holdResponses(true);
    // A stored total from an earlier run must show at once, while the freeze answer is still held.
    kit::UserDefaults::standard().set("freezeMoney", "12");
    open();
    const auto requests = transport->requestsTo("USER_FREEZE.php");
    ASSERT_EQ(requests.size(), 1u);
    // The freeze request carries only the user id, and its sign covers only that id.
    EXPECT_EQ(queryKeys(requests[0]), std::vector<std::string>{"u_id"});
    EXPECT_EQ(requests[0].header("sign"), signOver(requests[0], {"u_id"}));
    EXPECT_EQ(screen->profile()->freezeMoneyLabel()->text(), "12");
    transport->releaseAll();
    drain();
    transport->holdResponses(false);

    struct Case {
        const char* name;
        std::function<void()> route;
        const char* shown;  // and stored
        size_t records;
    };
    // Cases run in order and share state. "refused" keeps the 30 stored by "a total". "no total"
    // has a numeric succeed and no total, and expects "0" with no records because its arr is not
    // an array. "failed" keeps 7.5 but expects the records to be emptied.
    const Case cases[] = {
        {"a total", [&] { routeFreeze(R"({"succeed":"1","total_money":30,"arr":[{"title":"t"}]})"); }, "30", 1},
        {"refused", [&] { routeFreeze(R"({"succeed":"0","total_money":"99","arr":[]})"); }, "30", 1},
        {"no total", [&] { routeFreeze(R"({"succeed":1,"arr":"none"})"); }, "0", 0},
        {"a later total", [&] { routeFreeze(R"({"succeed":"1","total_money":"7.5","arr":[{},{}]})"); }, "7.5", 2},
        {"failed", [&] { transport->routeFailure("USER_FREEZE.php", "offline"); }, "7.5", 0},
    };
    for (const Case& c : cases) {
        c.route();
        appearAgain();
        EXPECT_EQ(screen->profile()->freezeMoneyLabel()->text(), c.shown) << c.name;
        EXPECT_EQ(stored("freezeMoney"), c.shown) << c.name;
        EXPECT_EQ(screen->frostMoneyArr().size(), c.records) << c.name;
    }
    // One request for the first appearance plus one for each case's appearance: 1 + 5 = 6.
    EXPECT_EQ(transport->requestsTo("USER_FREEZE.php").size(), 1 + std::size(cases));

    // Signed out nothing is asked for.
    kit::UserDefaults::standard().set("userToken", "");
    appearAgain();
    // With the token cleared, the re-appearance must send no freeze request, so the count stays at
    // 6.
    EXPECT_EQ(transport->requestsTo("USER_FREEZE.php").size(), 1 + std::size(cases));
}

TEST_F(UserCenterTest, FrozenRowOpensTheListWithTheRecordsItHoldsOrOneThatAsks) {
    const Json records = Json::parse(R"([{"title":"冻结一","money":"5","time":"明天","img":""},
        {"title":"冻结二","money":"3","time":"后天","img":""}])");
    // dump() turns the Json back into text, because routeFreeze parses a string.
    routeFreeze(Json{{"succeed", "1"}, {"total_money", "8"}, {"arr", records}}.dump());
    open();
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "frostMoneyButton")));
    advance(1);
    auto list = std::dynamic_pointer_cast<FrostListViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->frostMoneyArr(), records);
    EXPECT_TRUE(kit::test::findText(list->view(), "冻结二"));
    // The list is handed the records the screen already fetched, so opening it must not send
    // another freeze request.
    EXPECT_EQ(transport->requestsTo("USER_FREEZE.php").size(), 1u) << "the list asks for nothing more";
    stack(userCentreTab)->popToViewController(*screen, false);
    drain();

    // Nothing fetched: the list asks for its records itself.
    transport->routeFailure("USER_FREEZE.php", "offline");
    appearAgain();
    ASSERT_TRUE(screen->frostMoneyArr().empty());
    // Success is routed again before the tap, so the list's own request gets the two records back.
    routeFreeze(Json{{"succeed", "1"}, {"total_money", "8"}, {"arr", records}}.dump());
    const size_t before = transport->requestsTo("USER_FREEZE.php").size();
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "frostMoneyButton")));
    advance(1);
    list = std::dynamic_pointer_cast<FrostListViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(transport->requestsTo("USER_FREEZE.php").size(), before + 1);
    EXPECT_EQ(list->frostMoneyArr(), records);
}

TEST_F(UserCenterTest, FrozenRowShowsOnlyWithTheCoins) {
    struct Case {
        const char* name;
        const char* token;
        const char* mainEnable;
        bool shown;
    };
    // Cases run in order on one open screen. Each sets the token and the mode, then re-appears.
    // The frozen-coin button and its label must show only when the user is signed in and reduced
    // mode is off, and must come back in the last case.
    const Case cases[] = {
        {"signed in", "tk7", "1", true},
        {"reduced mode", "tk7", "0", false},
        {"signed out", "", "1", false},
        {"signed in again", "tk7", "1", true},
    };
    open();
    for (const Case& c : cases) {
        kit::UserDefaults::standard().set("userToken", c.token);
        kit::UserDefaults::standard().set("mainEnable", c.mainEnable);
        appearAgain();
        EXPECT_EQ(kit::test::findIdentifier(screen->view(), "frostMoneyButton") != nullptr, c.shown) << c.name;
        EXPECT_EQ(kit::test::findText(screen->view(), "冻结币") != nullptr, c.shown) << c.name;
    }
}

TEST_F(UserCenterTest, HeaderButtonsOpenTheirScreens) {
    open();
    struct Case {
        const char* identifier;
        std::function<bool(const std::shared_ptr<kit::ViewController>&)> opened;
    };
    // Each header identifier is tapped in turn, and the pushed screen is checked by its type.
    const Case cases[] = {
        {"headImage", [](auto s) { return std::dynamic_pointer_cast<UserInfoViewController>(s) != nullptr; }},
        {"moreButton", [](auto s) { return std::dynamic_pointer_cast<MoreViewController>(s) != nullptr; }},
        {"topUpButton", [](auto s) { return std::dynamic_pointer_cast<TopUpViewController>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), c.identifier))) << c.identifier;
        EXPECT_TRUE(c.opened(top())) << c.identifier;
        // Pops back after each tap, so the next identifier is found in the user centre's own view.
        stack(userCentreTab)->popToViewController(*screen, false);
        drain();
    }

    // The top-up screen's options request failed: its dialog goes first.
    for (const auto& dialog : openDialogs()) dialog->buttonAction(0);
    // advance(1) lets the dismissed dialogs finish closing before the signed-out appearance.
    advance(1);
    kit::UserDefaults::standard().set("userToken", "");
    appearAgain();
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "headImage")));
    // Signed out, tapping the head image is expected to push nothing.
    EXPECT_EQ(top(), screen);
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "headerRegisterButton")));
    auto registration = std::dynamic_pointer_cast<RegisterViewController>(top());
    ASSERT_TRUE(registration);
    EXPECT_TRUE(tabs->isTabBarHidden());
    // Going back from the registration must return to the user centre with the tab bar visible
    // again.
    registration->leftItemClick();
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(tabs->isTabBarHidden()) << "back from the registration to the user centre";
    stack(userCentreTab)->popToViewController(*screen, false);
    ASSERT_TRUE(kit::test::tap(kit::test::findIdentifier(screen->view(), "headerLoginButton")));
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(top()));
}

}  // namespace
