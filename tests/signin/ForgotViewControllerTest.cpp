/*
 * Checks the password-reset screen: the SMS code button with its 60-second countdown, the order of
 * the field checks, and how field lengths are counted. The fixture builds one screen, stores the
 * cipher and pushes the screen before each test. Tests type through the tap-level helpers or set
 * text directly, route the SMS and reset replies, and move the clock with advance() so the
 * countdown can be followed tick by tick.
 */
#include "support/ScreenTestFixture.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/ui/Graphemes.h"
#include "signin/ForgotViewController.h"

namespace test = kit::test;

namespace {

class ForgotScreenTest : public ScreenTestFixture {
protected:
    // Built when the fixture is constructed, before SetUp runs, so every test shares this one
    // instance until it resets it.
    std::shared_ptr<ForgotViewController> screen = ForgotViewController::create();

    void SetUp() override {
        ScreenTestFixture::SetUp();
        storeCipher();
        push(screen);
    }

    // The countdown writes its text into the disabled-state title, so this reads what the locked
    // button shows.
    std::string disabledTitle() const { return screen->codeButton()->title(kit::Button::State::Disabled); }
};

}  // namespace

TEST_F(ForgotScreenTest, SmsCountdownTicksAndResets) {
    transport->routeJson("/api/ios/sdk/SMSCODE.php", {{"succeed", "1"}, {"msg", "ok"}});
    EXPECT_FALSE(screen->codeButton()->isEnabled());
    // An eleven-digit number enables the code button; before that it is disabled.
    test::type(screen->accountText(), "13800000001");
    ASSERT_TRUE(test::tap(screen->codeButton()));
    drain();
    const auto requests = transport->requestsTo("/api/ios/sdk/SMSCODE.php");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].url.find("?account=13800000001&type=2"), std::string::npos);
    // The sign joins the account with the request type 2.
    EXPECT_EQ(kit::headerValue(requests[0].headers, "sign"), signOf("138000000012"));
    EXPECT_TRUE(test::findText(screen->view(), "发送成功"));
    EXPECT_FALSE(screen->codeButton()->isEnabled());
    EXPECT_EQ(disabledTitle(), "发送成功");

    struct Tick {
        double after;
        const char* title;
    };
    // Each tick is one second: one second after sending shows 59, and after 59 seconds in all it
    // shows 1.
    for (const Tick tick : {Tick{1, "59秒重新获取"}, Tick{1, "58秒重新获取"}, Tick{57, "1秒重新获取"}}) {
        advance(tick.after);
        EXPECT_EQ(disabledTitle(), tick.title);
        EXPECT_FALSE(screen->codeButton()->isEnabled());
    }
    screen->accountText()->setText("");
    test::type(screen->accountText(), "13900000001");
    // A valid number would normally enable the button, but the countdown keeps it locked.
    EXPECT_FALSE(screen->codeButton()->isEnabled()) << "a valid number does not end the countdown";
    advance(1);
    // The 60th second ends the countdown. It restores the default title in both states and sets
    // the counter to zero, and the timer stops rather than counting further.
    EXPECT_TRUE(screen->codeButton()->isEnabled());
    EXPECT_EQ(screen->codeButton()->currentTitle(), "获取验证码");
    EXPECT_EQ(disabledTitle(), "获取验证码");
    EXPECT_EQ(screen->countDowmTime(), 0);
    advance(5);
    EXPECT_EQ(screen->codeButton()->currentTitle(), "获取验证码") << "the timer stopped at 0";
}

TEST_F(ForgotScreenTest, CountdownOfAGoneScreenDoesNothing) {
    transport->routeJson("/api/ios/sdk/SMSCODE.php", {{"succeed", "1"}});
    test::type(screen->accountText(), "13800000001");
    screen->getCodeButtonClick();
    drain();
    std::weak_ptr<ForgotViewController> weakScreen = screen;
    // After the pop and with the fixture's pointer dropped, nothing keeps the screen alive;
    // running the clock past the countdown must not touch it or revive it.
    stack()->popViewController(false);
    screen.reset();
    advance(61);
    EXPECT_TRUE(weakScreen.expired());
}

TEST_F(ForgotScreenTest, CodeRequestFailureTexts) {
    struct Case {
        kit::HttpResponse response;
        const char* message;
        const char* button;
    };
    const Case cases[] = {
        {answer(200, "application/json", R"({"succeed":"0","msg":"发送太频繁"})"), "发送太频繁", "知道了"},
        {answer(200, "application/json", "[]"), "验证码发送失败，请稍后重试！", "确定"},
        {failure("refused"), "验证码发送失败，请稍后重试", "确定"},
    };
    // The account is typed once; each failure re-enables the button, so the loop can tap it again.
    test::type(screen->accountText(), "13800000001");
    for (const auto& c : cases) {
        transport->route("/api/ios/sdk/SMSCODE.php", c.response);
        ASSERT_TRUE(test::tap(screen->codeButton()));
        drain();
        EXPECT_EQ(dialogMessage(), c.message);
        answerDialog(c.button);
        EXPECT_TRUE(screen->codeButton()->isEnabled());
    }
}

TEST_F(ForgotScreenTest, ResetChecksInOrderAndSendsThePasswordAsTyped) {
    struct Case {
        const char* account;
        const char* code;
        const char* password;
        const char* message;
    };
    // The checks run in order: account, then code, then password length. Each case fails only the
    // first check that it reaches, and none sends a request.
    const Case cases[] = {
        {"1380000000", "", "", "请输入正确的手机号码"},
        {"13800000001", "", "1", "请输入正确的验证码"},
        {"13800000001", "123456", "12345", "密码不得小于6位数"},
    };
    for (const auto& c : cases) {
        screen->accountText()->setText(c.account);
        screen->codeText()->setText(c.code);
        screen->passworkText()->setText(c.password);
        screen->resetPasswordClick();
        EXPECT_EQ(dialogMessage(), c.message);
        answerDialog("确定");
    }
    EXPECT_EQ(transport->requestCount(), 0u);

    transport->routeJson("/api/ios/sdk/PASSBACK.php", {{"succeed", "1"}, {"msg", "修改成功"}});
    screen->codeText()->setText("");
    // The code field stops at six characters, so the seventh digit is dropped.
    test::type(screen->codeText(), "1234567");
    EXPECT_EQ(screen->codeText()->text(), "123456");
    EXPECT_TRUE(screen->registerButton()->isEnabled());
    screen->passworkText()->setText("new pass");
    ASSERT_TRUE(test::tap(screen->registerButton()));
    drain();
    const auto requests = transport->requestsTo("/api/ios/sdk/PASSBACK.php");
    ASSERT_EQ(requests.size(), 1u);
    // The password goes out with its space. The sign joins account, password and code in that
    // order.
    EXPECT_EQ(kit::headerValue(requests[0].headers, "sign"), signOf("13800000001new pass123456"));
    EXPECT_EQ(dialogMessage(), "修改成功");
    answerDialog("知道了");
    // A successful reset shows the server's message and then leaves the screen.
    EXPECT_NE(stack()->topViewController(), screen);
}

// The code's limit and the new password's minimum count UTF-16 units, as the server does.
TEST_F(ForgotScreenTest, CodeAndPasswordLengthsCountUtf16Units) {
    struct Case {
        const char* typed;
        const char* kept;
        bool canReset;
    };
    // An emoji is two UTF-16 units and a flag is four, so 5+2 and 3+4 each pass 6 and the whole
    // key is refused. "e" with a combining accent is 1+1, making exactly 6 units, so it is kept
    // and enables reset.
    const Case cases[] = {
        {"1234567", "123456", true},
        {"12345😀", "12345", false},
        {"123🇨🇳", "123", false},
        {"1234e\u0301", "1234e\u0301", true},
    };
    for (const auto& c : cases) {
        screen->codeText()->setText("");
        // Keys are typed one grapheme at a time, so a key that does not fit is refused whole
        // rather than split.
        for (auto key : kit::graphemes::split(c.typed)) test::type(screen->codeText(), std::string(key));
        EXPECT_EQ(screen->codeText()->text(), c.kept) << c.typed;
        EXPECT_EQ(screen->registerButton()->isEnabled(), c.canReset) << c.typed;
    }

    transport->routeJson("/api/ios/sdk/PASSBACK.php", {{"succeed", "0"}, {"msg", "验证码错误"}});
    screen->accountText()->setText("13800000001");
    // The first password is 2+2 units and is refused as too short; the second is 2+2+2, reaches 6
    // and is sent. The code left in the field by the last case passes its check.
    for (const char* password : {"ab😀", "ab😀😀"}) {
        screen->passworkText()->setText(password);
        screen->resetPasswordClick();
        drain();
        const bool sent = std::string(password) == "ab😀😀";
        EXPECT_EQ(transport->requestsTo("/api/ios/sdk/PASSBACK.php").size(), sent ? 1u : 0u) << password;
        EXPECT_EQ(dialogMessage(), sent ? "验证码错误" : "密码不得小于6位数") << password;
        answerDialog(sent ? "知道了" : "确定");
    }
}
