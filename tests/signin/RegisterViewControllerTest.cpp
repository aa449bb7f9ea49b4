/*
 * Tests the registration screen. The tests type an account and a password, tap or call register,
 * and check the button's enabled state, the dialogs and the REGISTER.php query. They also check
 * the stored user and which screen is shown afterwards, including the tab bar after going back.
 * Unlike the sign-in tests, each test pushes the screen itself, because some tests open it from
 * the sign-in screen or from the stack's root.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/UserDefaults.h"
#include "signin/LoginViewController.h"
#include "signin/RegisterViewController.h"

using kit::Json;
namespace test = kit::test;

namespace {

class RegisterScreenTest : public ScreenTestFixture {
protected:
    // A fresh controller for every test. Tests that reach registration another way replace it with
    // the one actually shown.
    std::shared_ptr<RegisterViewController> screen = RegisterViewController::create();

    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
    }

    // fill only types the values; the caller decides whether to tap.
    void fill(const std::string& account, const std::string& password) {
        screen->accountText()->setText("");
        screen->passworkText()->setText("");
        test::type(screen->accountText(), account);
        test::type(screen->passworkText(), password);
    }
};

}  // namespace

TEST_F(RegisterScreenTest, ButtonFollowsTheNumbersValidityAndLimits) {
    push(screen);
    // With no account typed, the button starts disabled.
    EXPECT_FALSE(screen->registerButton()->isEnabled());
    struct Case {
        const char* typed;
        const char* kept;
        bool enabled;
    };
    // The button follows the account's validity. Ten digits keep it off. Twelve digits typed at
    // once are cut to 11 and turn it on. "12800000001" has 11 digits but is still refused.
    const Case cases[] = {
        {"1380000000", "1380000000", false},
        {"13800000001", "13800000001", true},
        {"138000000012", "13800000001", true},
        {"12800000001", "12800000001", false},
    };
    for (const auto& c : cases) {
        screen->accountText()->setText("");
        test::type(screen->accountText(), c.typed);
        EXPECT_EQ(screen->accountText()->text(), c.kept) << c.typed;
        EXPECT_EQ(screen->registerButton()->isEnabled(), c.enabled) << c.typed;
    }
    // Registration applies the same 15-unit password limit as sign-in.
    test::type(screen->passworkText(), "1234567890123456");
    EXPECT_EQ(screen->passworkText()->text(), "123456789012345");
}

TEST_F(RegisterScreenTest, InputErrorsInTheirOrder) {
    push(screen);
    struct Case {
        const char* account;
        const char* password;
        bool untick;
        const char* message;
    };
    // The checks run in order: account, length ("12345" is short here, and its message differs
    // from sign-in's), characters, then the agreement. "12345+" is 6 long, so it reaches the
    // character check; "123456" passes everything before the agreement.
    const Case cases[] = {
        {"12800000001", "12345", true, "请输入正确的手机号码"},
        {"13800000001", "12345", true, "密码不得小于6位数"},
        {"13800000001", "12345+", true, "密码不能含有空格或特殊符号"},
        {"13800000001", "123456", true, "阅读并同意《用户使用协议》后才可注册！"},
    };
    for (const auto& c : cases) {
        screen->accountText()->setText(c.account);
        screen->passworkText()->setText(c.password);
        // The tick is removed only while it is set, so the first case unticks it and the later
        // cases find it already off.
        if (c.untick && screen->isAgreeProtocol()) {
            ASSERT_TRUE(test::tap(screen->protocolButton()));
        }
        screen->registerButtonClick();
        EXPECT_EQ(dialogMessage(), c.message) << c.account << " / " << c.password;
        answerDialog("确定");
    }
    // The agreement button keeps its unticked image after all cases.
    EXPECT_EQ(screen->protocolButton()->currentImage(), "bank_list_icon2");
    EXPECT_EQ(transport->requestCount(), 0u);
}

TEST_F(RegisterScreenTest, QueryCarriesTheNullCodeAndEmptySocialValues) {
    push(screen);
    // Held responses keep the registration in flight for the checks below.
    transport->holdResponses(true);
    fill("13800000001", "secret1");
    ASSERT_TRUE(test::tap(screen->registerButton()));
    drain();
    const auto requests = transport->requestsTo("/api/ios/sdk/REGISTER.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].url.find("account=13800000001&password=secret1&udid="), std::string::npos);
    // code is sent as the percent-encoded text "(null)", and nickname, wx_token, qq_token and img
    // go out empty.
    EXPECT_NE(requests[0].url.find("&code=%28null%29&nickname=&wx_token=&qq_token=&img="), std::string::npos)
        << requests[0].url;
    // Sign-in stores an empty token, but registration stores none.
    EXPECT_FALSE(kit::UserDefaults::standard().has("apnsToken")) << "registration stores no push token";

    // Editing the number while the request is in flight must not turn the button back on.
    test::type(screen->accountText(), "2");
    EXPECT_FALSE(screen->registerButton()->isEnabled()) << "editing keeps the button off while in flight";
    // The direct call skips the disabled button, so it tests the single-request rule itself.
    screen->registerButtonClick();
    drain();
    EXPECT_EQ(transport->requestsTo("/api/ios/sdk/REGISTER.php").size(), 1u) << "one request at a time";
}

TEST_F(RegisterScreenTest, SuccessSignsInAndReturnsToTheRootPastTheSignInScreen) {
    // Opening registration from the sign-in screen makes the stack root, sign-in, registration.
    auto signIn = LoginViewController::create();
    push(signIn);
    ASSERT_TRUE(test::tapText(signIn->header(), "注册"));
    advance(1);
    // The fixture's controller is replaced by the one the sign-in screen pushed.
    screen = std::dynamic_pointer_cast<RegisterViewController>(stack()->topViewController());
    ASSERT_TRUE(screen);
    transport->routeJson("/api/ios/sdk/REGISTER.php",
                         {{"succeed", "1"}, {"msg", "注册成功"}, {"u_id", "7"}, {"token", "tk"}, {"money", 0}});
    fill("13800000001", "secret1");
    ASSERT_TRUE(test::tap(screen->registerButton()));
    drain();
    // Values are stored as sent: u_id as the string "7", money as the number 0.
    EXPECT_EQ(kit::UserDefaults::standard().object("userid"), Json("7"));
    EXPECT_EQ(kit::UserDefaults::standard().object("money"), Json(0));
    answerDialog("知道了");
    // Success pops past the sign-in screen to the root alone.
    EXPECT_EQ(stack()->viewControllers().size(), 1u);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(RegisterScreenTest, FailureTextsUseTheFullWidthComma) {
    push(screen);
    struct Case {
        kit::HttpResponse response;
        const char* message;
        const char* button;
    };
    // "\"text\"" is valid JSON but not an object, so it gets the text ending in "！"; a transport
    // failure gets it without.
    const Case cases[] = {
        {answer(200, "application/json", R"({"succeed":"0","msg":"该手机号已注册"})"), "该手机号已注册", "知道了"},
        {answer(200, "application/json", "\"text\""), "注册验证失败，请稍后重试！", "确定"},
        {failure("refused"), "注册验证失败，请稍后重试", "确定"},
    };
    for (const auto& c : cases) {
        transport->route("/api/ios/sdk/REGISTER.php", c.response);
        fill("13800000001", "secret1");
        ASSERT_TRUE(test::tap(screen->registerButton()));
        drain();
        EXPECT_EQ(dialogMessage(), c.message);
        answerDialog(c.button);
        // The button is enabled again after every failure, so the user can retry.
        EXPECT_TRUE(screen->registerButton()->isEnabled());
        EXPECT_FALSE(kit::UserDefaults::standard().has("userid"));
    }
}

TEST_F(RegisterScreenTest, BackShowsTheTabBarOnlyWhenTheOpenerDoes) {
    for (bool fromSignIn : {false, true}) {
        SCOPED_TRACE(fromSignIn ? "opened by the sign-in screen" : "opened by the user centre");
        // The sign-in screen hides the bar itself; the user centre, the stack's root, shows it.
        if (fromSignIn) push(LoginViewController::create());
        screen = RegisterViewController::create();
        push(screen);
        // The bar is hidden while registration is open, whoever opened it.
        ASSERT_TRUE(tabs->isTabBarHidden());
        ASSERT_TRUE(test::tap(screen->header()->backButton()));
        advance(1);
        EXPECT_NE(stack()->topViewController(), screen);
        // Going back leaves the bar hidden only when the sign-in screen is underneath.
        EXPECT_EQ(tabs->isTabBarHidden(), fromSignIn);
        // Popping to the root resets the stack before the second round.
        stack()->popToRootViewController(false);
    }
}
