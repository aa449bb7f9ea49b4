/*
 * Tests the sign-in screen by driving it with fixture helpers. The tests type into its fields, tap
 * its buttons, and answer its dialogs. They then check the dialog texts, the stored user defaults,
 * the requests sent to LOGIN.php, and where the navigation stack ends. Each test gets a fresh
 * screen, pushed over a plain controller that acts as its opener. Some tests hold the transport's
 * responses so the screen stays in its signing-in state while they probe it.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AdsBanner.h"
#include "kit/ui/Button.h"
#include "kit/ui/Graphemes.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TextField.h"
#include "net/DeviceQuery.h"
#include "signin/ForgotViewController.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/LoadingView.h"

using kit::Json;
namespace test = kit::test;

namespace {

class LoginScreenTest : public ScreenTestFixture {
protected:
    // GoogleTest builds a new fixture object for every test, so each test starts with its own
    // controller.
    std::shared_ptr<LoginViewController> screen = LoginViewController::create();

    void SetUp() override {
        ScreenTestFixture::SetUp();
        // NoCipherFailsWithoutARequest shows that removing the stored "EncryptionAlgorithm" stops
        // the request, so the cipher is stored before any test signs in.
        storeCipher();
        // The plain controller sits under the sign-in screen, so a successful sign-in has an
        // opener to return to.
        push(std::make_shared<kit::ViewController>());
        push(screen);
    }

    void signIn(const std::string& account, const std::string& password) {
        // Later type() calls add to what a field holds, so both fields are emptied first; setText
        // is used here only to clear them.
        screen->accountText()->setText("");
        screen->passworkText()->setText("");
        // Typing goes through the screen's input limits, so a value longer than a limit arrives
        // shortened.
        test::type(screen->accountText(), account);
        test::type(screen->passworkText(), password);
        // An ASSERT inside a helper returns only from the helper, so the calling test keeps
        // running after a failed tap.
        ASSERT_TRUE(test::tap(screen->loginButton()));
        drain();
    }
};

}  // namespace

// The limits count UTF-16 units; past one, the last character goes whole, never an accent or an
// emoji's half alone.
TEST_F(LoginScreenTest, InputLimitsRemoveTheLastCharacterPastTheLimit) {
    // Pasted sends the whole text in one type() call; KeyByKey sends one grapheme per call, so the
    // limit is checked after every key.
    enum class Typed { Pasted, KeyByKey };
    struct Case {
        std::string typed;
        Typed how;
        bool intoPassword;
        std::string kept;
    };
    const auto times = [](const std::string& character, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += character;
        return text;
    };
    // Each input past a limit drops only its last grapheme, which is why pasting 14 digits into
    // the 11-digit account field keeps 13. Password keys: 7 emoji are 14 units, and the 8th makes
    // 16, so it goes; 3 flags are 12 units and the 4th makes 16. A thumbs-up with its skin tone is
    // 4 units and goes whole.
    const Case cases[] = {
        {"138000000012", Typed::Pasted, false, "13800000001"},
        {"13800000001234", Typed::Pasted, false, "1380000000123"},
        {"1380000000😀", Typed::KeyByKey, false, "1380000000"},
        {"1234567890123456", Typed::KeyByKey, true, "123456789012345"},
        {times("密", 16), Typed::KeyByKey, true, times("密", 15)},
        {times("😀", 16), Typed::KeyByKey, true, times("😀", 7)},
        {times("e\u0301", 8), Typed::KeyByKey, true, times("e\u0301", 7)},
        {times("🇨🇳", 4), Typed::KeyByKey, true, times("🇨🇳", 3)},
        {"123456789012345e\u0301", Typed::Pasted, true, "123456789012345"},
        {"123456789012345👍🏽", Typed::Pasted, true, "123456789012345"},
        {"12345678901234e\u0301", Typed::Pasted, true, "12345678901234"},
    };
    for (const auto& c : cases) {
        // The case decides which field is tested, and the same field is cleared and checked.
        const auto& field = c.intoPassword ? screen->passworkText() : screen->accountText();
        field->setText("");
        if (c.how == Typed::Pasted)
            test::type(field, c.typed);
        else
            for (auto key : kit::graphemes::split(c.typed)) test::type(field, std::string(key));
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(LoginScreenTest, ThePasswordsMinimumCountsUtf16Units) {
    struct Case {
        const char* password;
        bool sent;
    };
    const Case cases[] = {
        {"ab😀", false}, {"ab😀😀", true}, {"密码密码密", false}, {"🇨🇳🇨🇳", true}, {"abe\u0301e\u0301", true}};
    // Every attempt that is sent gets a refusal, so each case ends in a dialog: sent cases show
    // the server's msg with 知道了, and held-back cases show the local message with 确定.
    transport->route("/api/ios/sdk/LOGIN.php", answer(200, "application/json", R"({"succeed":"0","msg":"密码错误"})"));
    for (const auto& c : cases) {
        // Clearing the recorded requests makes each case count only its own.
        transport->clearRequests();
        signIn("13800000001", c.password);
        EXPECT_EQ(transport->requestsTo("/api/ios/sdk/LOGIN.php").size(), c.sent ? 1u : 0u) << c.password;
        EXPECT_EQ(dialogMessage(), c.sent ? "密码错误" : "请输入正确的密码") << c.password;
        answerDialog(c.sent ? "知道了" : "确定");
    }
}

// setText and loginButtonClick skip both the input limits and the touch path, so each case reaches
// the checks exactly as written.
TEST_F(LoginScreenTest, InputErrorsInTheirOrderAndNoRequest) {
    struct Case {
        const char* account;
        const char* password;
        const char* message;
    };
    // The account is checked before the password, so the first case reports the number although
    // its password is short too. Length comes before content: "123 456" is 7 long, so it reaches
    // the character check.
    const Case cases[] = {
        {"12800000001", "123", "请输入正确的手机号码"},
        {"1380000000", "123456", "请输入正确的手机号码"},
        {"+8613800000", "123456", "请输入正确的手机号码"},
        {"13800000001", "12345", "请输入正确的密码"},
        {"13800000001", "123 456", "密码不能含有空格或特殊符号"},
        {"13800000001", "123&456", "密码不能含有空格或特殊符号"},
    };
    for (const auto& c : cases) {
        screen->accountText()->setText(c.account);
        screen->passworkText()->setText(c.password);
        screen->loginButtonClick();
        EXPECT_EQ(dialogMessage(), c.message) << c.account << " / " << c.password;
        answerDialog("确定");
    }
    // Every case fails validation, so nothing may reach the transport.
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(LoginScreenTest, RequestCarriesTheFifteenKeysInOrderAndItsSign) {
    // Held responses keep the request in flight, so the screen stays busy for the checks below.
    transport->holdResponses(true);
    signIn("13800000001", "secret1");
    const auto requests = transport->requestsTo("/api/ios/sdk/LOGIN.php");
    ASSERT_EQ(requests.size(), 1u);
    // The keys are compared as an ordered list, so a reordered query fails as well as a missing
    // key.
    EXPECT_EQ(queryKeys(requests[0]),
              (std::vector<std::string>{"account", "password", "udid", "idfa", "apn_token", "device_type", "yueyu",
                                        "phonecard", "carriername", "vpn", "routername", "routermac", "networktype",
                                        "mac", "osversion"}));
    // Account and password lead the query as typed, with no encoding.
    EXPECT_NE(requests[0].url.find("account=13800000001&password=secret1&"), std::string::npos);
    DeviceQuery device;
    // The sign covers account, password, udid, idfa and networktype joined in that order;
    // DeviceQuery supplies the device values for the comparison.
    EXPECT_EQ(kit::headerValue(requests[0].headers, "sign"),
              signOf("13800000001secret1" + device["udid"] + device["idfa"] + device["networktype"]));
    EXPECT_EQ(kit::UserDefaults::standard().object("apnsToken"), Json("")) << "an empty push token is stored";
    EXPECT_FALSE(screen->view()->isUserInteractionEnabled());

    // The touch is refused because interaction is off. The direct call below skips touches, so it
    // tests the screen's own single-request rule.
    EXPECT_FALSE(test::tap(screen->loginButton())) << "the screen ignores touches while signing in";
    screen->loginButtonClick();
    drain();
    EXPECT_EQ(transport->requestsTo("/api/ios/sdk/LOGIN.php").size(), 1u) << "one request at a time";
    // An ignored click also raises no dialog.
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(LoginScreenTest, SuccessStoresTheUserBeforeTheDialogAndReturnsToTheOpener) {
    // u_id arrives as a number and is expected back as a number.
    transport->routeJson("/api/ios/sdk/LOGIN.php",
                         {{"succeed", 1}, {"msg", "登录成功"}, {"u_id", 42}, {"token", "t0k"}, {"money", "88"}});
    signIn("13800000001", "secret1");
    EXPECT_EQ(dialogMessage(), "登录成功");
    const auto& defaults = kit::UserDefaults::standard();
    EXPECT_EQ(defaults.object("userid"), Json(42));
    EXPECT_EQ(defaults.object("userToken"), Json("t0k"));
    EXPECT_EQ(defaults.object("money"), Json("88"));
    // The defaults are already written while the success dialog is still up and the screen is
    // still on top.
    EXPECT_EQ(stack()->topViewController(), screen);
    answerDialog("知道了");
    // Only answering the dialog leaves the screen and shows the tab bar again.
    EXPECT_NE(stack()->topViewController(), screen);
    EXPECT_FALSE(screen->view()->superview()) << "the screen left the window";
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(LoginScreenTest, FailureTextsAndNothingStored) {
    struct Case {
        const char* name;
        kit::HttpResponse response;
        const char* message;
        const char* button;
    };
    // Only a server refusal shows the server's msg with 知道了. A JSON answer that is not an object
    // gets the text ending in "！"; an unreadable answer or a transport failure gets it without.
    const Case cases[] = {
        {"refused", answer(200, "application/json", R"({"succeed":"0","msg":"密码错误"})"), "密码错误", "知道了"},
        {"not a dictionary", answer(200, "application/json", R"(["x"])"), "登录验证失败,请稍后重试！", "确定"},
        {"unreadable", answer(200, "text/html", "<html>"), "登录验证失败,请稍后重试", "确定"},
        {"no connection", failure("refused"), "登录验证失败,请稍后重试", "确定"},
    };
    for (const auto& c : cases) {
        transport->route("/api/ios/sdk/LOGIN.php", c.response);
        signIn("13800000001", "secret1");
        EXPECT_EQ(dialogMessage(), c.message) << c.name;
        answerDialog(c.button);
        // After every failure the screen stays, takes touches again and is not in a request, so a
        // retry is possible.
        EXPECT_EQ(stack()->topViewController(), screen) << c.name;
        EXPECT_TRUE(screen->view()->isUserInteractionEnabled()) << c.name;
        EXPECT_FALSE(screen->isRequest()) << c.name;
        EXPECT_FALSE(kit::UserDefaults::standard().has("userid")) << c.name;
    }
}

TEST_F(LoginScreenTest, NullUserFieldsAreNotStored) {
    // succeed is the string "1" here, and it counts as success as well as the number 1 does.
    transport->routeJson("/api/ios/sdk/LOGIN.php",
                         {{"succeed", "1"}, {"msg", "ok"}, {"u_id", nullptr}, {"token", nullptr}, {"money", nullptr}});
    signIn("13800000001", "secret1");
    // A null value is skipped, not stored as null.
    for (const char* key : {"userid", "userToken", "money"})
        EXPECT_FALSE(kit::UserDefaults::standard().has(key)) << key;
}

TEST_F(LoginScreenTest, NoCipherFailsWithoutARequest) {
    // SetUp stored the cipher, so it is removed here just before signing in.
    kit::UserDefaults::standard().remove("EncryptionAlgorithm");
    signIn("13800000001", "secret1");
    EXPECT_EQ(transport->requestCount(), 0u);
    EXPECT_EQ(dialogMessage(), "登录验证失败,请稍后重试");
}

TEST_F(LoginScreenTest, AnswerAfterTheScreenIsGoneDoesNothing) {
    transport->holdResponses(true);
    transport->routeJson("/api/ios/sdk/LOGIN.php", {{"succeed", "1"}, {"msg", "ok"}, {"u_id", "1"}, {"token", "t"}});
    signIn("13800000001", "secret1");
    // The weak pointer observes the controller without keeping it alive.
    std::weak_ptr<LoginViewController> weakScreen = screen;
    stack()->popViewController(false);
    // The fixture's own reference is dropped, so only the stack or the pending request could still
    // hold the screen.
    screen.reset();
    advance(1);
    // Expiry while the response is still held shows the request keeps no strong reference to the
    // screen.
    EXPECT_TRUE(weakScreen.expired());
    transport->releaseAll();
    drain();
    // The late answer reaches no screen, and so raises no dialog.
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(LoginScreenTest, RegisterButtonOpensRegistrationKeepingTheTabBarHidden) {
    // 注册 is found as a text inside the header, not as a named control.
    ASSERT_TRUE(test::tapText(screen->header(), "注册"));
    advance(1);
    auto registration = std::dynamic_pointer_cast<RegisterViewController>(stack()->topViewController());
    ASSERT_TRUE(registration);
    // Registration keeps the tab bar hidden, as the sign-in screen does.
    EXPECT_TRUE(tabs->isTabBarHidden());
    ASSERT_TRUE(test::tap(registration->header()->backButton()));
    advance(1);
    EXPECT_EQ(stack()->topViewController(), screen);
    // Coming back lands on the sign-in screen, which keeps the bar hidden.
    EXPECT_TRUE(tabs->isTabBarHidden()) << "back over the sign-in screen";
}

TEST_F(LoginScreenTest, ForgetPasswordTextOpensTheResetScreenAndBackLeadsHere) {
    // The button is found by its identifier, so a layout change does not break the lookup.
    auto forget = std::dynamic_pointer_cast<kit::Button>(test::findIdentifier(screen->view(), "forgetPasswordButton"));
    ASSERT_TRUE(forget);
    EXPECT_EQ(forget->currentTitle(), "忘记密码");
    ASSERT_TRUE(test::tap(forget));
    advance(1);
    auto reset = std::dynamic_pointer_cast<ForgotViewController>(stack()->topViewController());
    ASSERT_TRUE(reset);
    EXPECT_TRUE(tabs->isTabBarHidden());
    ASSERT_TRUE(test::tap(reset->header()->backButton()));
    advance(1);
    EXPECT_EQ(stack()->topViewController(), screen);
    EXPECT_TRUE(tabs->isTabBarHidden());
}

TEST_F(LoginScreenTest, ForgetPasswordHasRoomForAFingerOnEveryScreenSize) {
    struct Case {
        double width, height;
    };
    // The cases cover four sizes, from 320x480 up to 414x736.
    const Case cases[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    // The destructor resets the main screen even when an ASSERT ends the test early, so later
    // tests see 375x667.
    struct RestoreScreen {
        ~RestoreScreen() { kit::Screen::main().setSize(375, 667); }
    } restore;
    kit::UserDefaults::standard().set("mainEnable", "0");  // the banner across the bottom is in play too
    for (const auto& c : cases) {
        const std::string size =
            std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height));
        kit::Screen::main().setSize(c.width, c.height);
        // Each size gets a new controller, so its layout is built for that size.
        auto opened = LoginViewController::create();
        push(opened);
        // Frames are converted to the controller's view, so views under different parents can be
        // compared.
        const auto onScreen = [&opened](const kit::View& view) {
            return view.convertRect(view.bounds(), opened->view().get());
        };
        auto forget = test::findIdentifier(opened->view(), "forgetPasswordButton");
        ASSERT_TRUE(forget) << size;
        const kit::Rect shown = onScreen(*forget);
        // The input panel is the password field's superview.
        const kit::Rect panel = onScreen(*opened->passworkText()->superview());
        EXPECT_GE(shown.height, 30) << size;
        // For example, a button ending at y 300 needs the sign-in button to start at 308 or lower.
        EXPECT_GE(onScreen(*opened->loginButton()).y - shown.maxY(), 8) << size << ": clear of the sign-in button";
        EXPECT_GE(shown.y, panel.maxY()) << size << ": under the input panel";
        EXPECT_DOUBLE_EQ(shown.maxX(), panel.maxX()) << size << ": at its right end";

        // No two controls share a point: what a finger lands on is never in doubt.
        const auto controls = test::findAll(opened->view(), [](const kit::View& view) {
            return dynamic_cast<const kit::Button*>(&view) || dynamic_cast<const kit::TextField*>(&view) ||
                   dynamic_cast<const kit::AdsBanner*>(&view);
        });
        // With fewer than seven controls found, the overlap check could pass without testing the
        // layout.
        ASSERT_GE(controls.size(), 7u) << size << ": back, 注册, two fields, 忘记密码, 登录 and the banner";
        // Each unordered pair is checked once, since j starts after i.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(onScreen(*controls[i]).intersects(onScreen(*controls[j])))
                    << size << ": " << test::shownText(*controls[i]) << " over " << test::shownText(*controls[j]);
        // Popping returns the stack to its fixture state before the next size.
        stack()->popViewController(false);
    }
}

TEST_F(LoginScreenTest, AdsBannerAcrossTheBottomOnlyInReducedMode) {
    struct Case {
        const char* mainEnable;  // nullptr: no configuration stored yet
        bool shown;
    };
    // A stored "0" shows the banner; "1" or no value at all hides it.
    const Case cases[] = {{"0", true}, {"1", false}, {nullptr, false}};
    for (const auto& c : cases) {
        const std::string name = c.mainEnable ? c.mainEnable : "none";
        // A null case removes the key, so a value left by an earlier case or test cannot leak in.
        if (c.mainEnable)
            kit::UserDefaults::standard().set("mainEnable", c.mainEnable);
        else
            kit::UserDefaults::standard().remove("mainEnable");
        auto opened = LoginViewController::create();
        push(opened);
        const auto banners = test::findAllOf<kit::AdsBanner>(opened->view());
        if (!c.shown) {
            EXPECT_TRUE(banners.empty()) << name;
            continue;
        }
        ASSERT_EQ(banners.size(), 1u) << name;
        const auto& banner = banners[0];
        const auto& main = kit::Screen::main();
        // On the default 375x667 screen this is {0, 617, 375, 50}: full width, across the bottom
        // 50 points.
        EXPECT_EQ(banner->frame(), (kit::Rect{0, main.height() - 50, main.width(), 50}));
        EXPECT_EQ(banner->adUnitID(), "3915620847106639/5204719368");
        EXPECT_EQ(banner->rootViewController(), opened);
        // Exactly one ad request is made when the screen opens.
        EXPECT_EQ(banner->loadedRequests(), 1);
        // The last subview is drawn on top, so the loading view covers the banner.
        EXPECT_TRUE(std::dynamic_pointer_cast<LoadingView>(opened->view()->subviews().back()))
            << "the loader stays above the banner";
    }
}
