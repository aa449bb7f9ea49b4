/*
 * Builds and runs the sign-in screen: a two-field panel with a divider, the forgot-password link
 * under it, the sign-in button, and the reduced-mode banner when that mode is on. A password
 * sign-in is checked locally with credentialsFault and then sends LOGIN; a social sign-in sends
 * THIRDCERT with socialAccount's values. One SendingGuard covers both requests, so only one of
 * them can be out at a time. A successful answer stores the signed-in user and pops this screen.
 * An unknown social account instead pushes registration, which carries that account.
 */
#include "signin/LoginViewController.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "signin/AccountForm.h"
#include "signin/ForgotViewController.h"
#include "signin/RegisterViewController.h"
#include "ui/HeaderTextButton.h"
#include "ui/ReducedModeBanner.h"

namespace {

// The input panel; under its right end the "忘记密码" link, a row a finger can hit on its own,
// kept clear of the sign-in button below it.
constexpr double kPanelY = 94;
constexpr double kPanelHeight = 100;
constexpr double kForgetWidth = 70;
constexpr double kForgetHeight = 30;
constexpr double kForgetClearance = 8;
// 94 + 100 + 30 + 8 = 232, so the sign-in button starts 8 points below the link's bottom edge.
constexpr double kLoginButtonY = kPanelY + kPanelHeight + kForgetHeight + kForgetClearance;

}  // namespace

std::shared_ptr<LoginViewController> LoginViewController::create() { return std::make_shared<LoginViewController>(); }

LoginViewController::LoginViewController() : AccountScreen("登录") {}

void LoginViewController::initUI() {
    const auto weakSelf = weakAs<LoginViewController>();
    HeaderTextButton::addTo(*header(), HeaderTextButton::End::right, "注册")->onTap =
        kit::weakAction(weakSelf, &LoginViewController::registerButtonClick);

    auto panel = mobilePanel(kPanelY, kPanelHeight);
    // The divider's 1-point line spans 49.5 to 50.5, centred on the boundary between the number
    // row (field at y 10) and the password row (field at y 60) of the 100-point panel.
    auto line = kit::View::create({0, 49.5, panel->frame().width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    panel->addSubview(line);
    addPasswordField(*panel, 60, "请输入密码");
    accountText_->resignOnReturn();
    // The return key on the password field submits the sign-in, while on the number field it only
    // puts the keyboard away.
    passworkText_->resignOnReturn(kit::weakAction(weakSelf, &LoginViewController::loginButtonClick));
    view()->addSubview(panel);
    addForgetPasswordButton(panel->frame());

    loginButton_ = AccountForm::wideButton(kLoginButtonY);
    loginButton_->setImage("loginImage");
    loginButton_->setImageText("登录");
    loginButton_->setIdentifier("loginButton");
    loginButton_->setImage("loginImage_s", kit::Button::State::Highlighted);
    loginButton_->onTap = kit::weakAction(weakSelf, &LoginViewController::loginButtonClick);
    view()->addSubview(loginButton_);
    AccountForm::endEditingOnTap(view());
    // This guard is given the screen rather than a send button, since the same guard also covers
    // the social sign-in.
    sending_.use(myIndicatorView_, {.screen = view()});
    if (AppConfig::isReducedMode()) ReducedModeBanner::addTo(shared_from_this());
}

// A quiet text link under the panel's right end, above the sign-in button.
void LoginViewController::addForgetPasswordButton(kit::Rect panel) {
    auto forget =
        kit::Button::create({panel.maxX() - kForgetWidth, panel.maxY(), kForgetWidth, kForgetHeight}, "忘记密码");
    forget->setTitleFont(kit::Font::system(12));
    forget->setTitleAlignment(kit::TextAlignment::Right);
    forget->setTitleColor(kit::Color::darkGray());
    forget->setTitleColor(kit::Color::black(), kit::Button::State::Highlighted);
    forget->setIdentifier("forgetPasswordButton");
    forget->onTap = kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::forgetPasswordClick);
    view()->addSubview(forget);
}

void LoginViewController::loginButtonClick() {
    view()->endEditing();
    const std::string account = accountText_->text();
    const std::string password = passworkText_->text();
    if (const char* fault = credentialsFault("请输入正确的密码")) return AccountForm::showMessage(fault);
    if (!sending_.begin()) return;

    auto& defaults = kit::UserDefaults::standard();
    // The key is only created when it is missing, so a stored token is never overwritten with an
    // empty one.
    if (!defaults.has("apnsToken")) {
        defaults.set("apnsToken", "");
        defaults.synchronize();
    }
    SignedRequest::send(endpoints::LOGIN, {.values = {{"account", account}, {"password", password}}},
                        kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::passwordSignInAnswered));
}

void LoginViewController::passwordSignInAnswered(const Answer& answer) {
    sending_.end();
    const kit::Json* json = answer.json();
    if (!json) return AccountForm::showMessage("登录验证失败,请稍后重试");
    // Stored before the dialog is closed, so the user is signed in even if it never is.
    if (AccountForm::isSuccess(*json)) SignedInUser::store(*json);
    // A failed answer shows its msg and keeps the screen; only closing a success dialog pops it.
    AccountForm::showAnswer(*json, "登录验证失败,请稍后重试！",
                            kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::leftItemClick));
}

void LoginViewController::registerButtonClick() { pushRegistration(false); }

void LoginViewController::pushRegistration(bool withSocialAccount) {
    view()->endEditing();
    // A default SocialAccount has an empty nickName, which the registration screen treats as plain
    // registration titled "注册".
    auto registration = RegisterViewController::create(withSocialAccount ? socialAccount : SocialAccount{});
    if (auto stack = navigationController()) stack->pushViewController(registration, true);
}

void LoginViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

void LoginViewController::forgetPasswordClick() {
    if (auto stack = navigationController()) stack->pushViewController(ForgotViewController::create(), true);
}

void LoginViewController::thirdCertRequest() {
    // A social sign-in is refused while a password sign-in is out, and the reverse also holds.
    if (!sending_.begin()) return;
    SignedRequest::send(endpoints::THIRDCERT, {.values = socialAccount.requestValues()},
                        kit::weakAction(weakAs<LoginViewController>(), &LoginViewController::socialSignInAnswered));
}

void LoginViewController::socialSignInAnswered(const Answer& reply) {
    sending_.end();
    if (!reply.json()) return AccountForm::showMessage("登录验证失败,请稍后重试");
    const kit::Json& answer = *reply.json();
    if (!answer.is_object()) return AccountForm::showMessage("登录验证失败,请稍后重试！");
    // Any dictionary whose succeed is not "1" is treated as an unknown account and goes to
    // registration with the account, without a dialog.
    if (kit::textOf(answer, "succeed") != "1") return pushRegistration(true);
    SignedInUser::store(answer);
    // A successful social sign-in pops this screen straight away, with no dialog.
    leftItemClick();
}
