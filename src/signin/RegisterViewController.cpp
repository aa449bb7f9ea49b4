/*
 * Runs the registration screen, which also binds a mobile number to a social account. A non-empty
 * nickName in the given SocialAccount changes the title to "手机验证", and the account's request
 * values are always sent along. A valid number enables the register button. A tap then checks the
 * credentials and the consent checkbox before it sends REGISTER. A successful answer stores the
 * signed-in user, and closing its dialog pops to the navigation root, past any screen below this
 * one, such as sign-in.
 */
#include "signin/RegisterViewController.h"

#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "signin/AccountForm.h"
#include "ui/AccountInput.h"
#include "ui/ProtocolViewController.h"
#include "ui/StyledLabel.h"

std::shared_ptr<RegisterViewController> RegisterViewController::create(SocialAccount socialAccount) {
    return std::make_shared<RegisterViewController>(std::move(socialAccount));
}

RegisterViewController::RegisterViewController(SocialAccount socialAccount)
    : AccountScreen(socialAccount.nickName.empty() ? "注册" : "手机验证"), socialAccount(std::move(socialAccount)) {}

void RegisterViewController::initUI() {
    const auto weakSelf = weakAs<RegisterViewController>();
    auto numberPanel = mobilePanel(94, 50);
    view()->addSubview(numberPanel);

    auto passwordPanel = AccountForm::panel(164, 50);
    addPasswordField(*passwordPanel, 10, "请输入密码");
    view()->addSubview(passwordPanel);
    AccountForm::resignOnReturn({accountText_, passworkText_});

    registerButton_ = AccountForm::titledButton(234, "注册");
    registerButton_->setEnabled(false);
    registerButton_->onTap = kit::weakAction(weakSelf, &RegisterViewController::registerButtonClick);
    view()->addSubview(registerButton_);
    sending_.use(myIndicatorView_, {.sendButton = registerButton_});
    initConsentRow();
    AccountForm::endEditingOnTap(view());
}

void RegisterViewController::initConsentRow() {
    const auto weakSelf = weakAs<RegisterViewController>();
    // The row is 255 points wide, centred on the screen, and starts at y 284, 5 points below the
    // register button's bottom at 234 + 45.
    auto row = kit::View::create({(kit::Screen::main().width() - 255) / 2, 284, 255, 20});
    protocolButton_ = kit::Button::create({0, 0, 18, 18});
    protocolButton_->setImage("bank_list_icon1");
    protocolButton_->onTap = kit::weakAction(weakSelf, &RegisterViewController::protocolCheckClick);
    row->addSubview(protocolButton_);
    auto consent =
        styledLabel({25, 0, 150, 18}, kit::Font::system(12), kit::Color::darkGray(), "我已看过并同意星澜集市");
    row->addSubview(consent);
    auto terms = kit::Button::create({155, 0, 100, 18}, "《用户使用协议》");
    terms->setTitleFont(kit::Font::bold(12));
    terms->setTitleColor(kit::Color::rgb(88, 160, 204));
    terms->setTitleColor(kit::Color::rgb(80, 150, 190), kit::Button::State::Highlighted);
    terms->onTap = kit::weakAction(weakSelf, &RegisterViewController::protocolButtonClick);
    row->addSubview(terms);
    view()->addSubview(row);
}

// The button follows the number's validity, but never while a registration is in flight.
void RegisterViewController::accountChanged() {
    // Only the number is checked here; password rules and consent are checked when the button is
    // tapped.
    registerButton_->setEnabled(!sending_.isSending() && AccountInput::isValidPhoneNumber(accountText_->text()));
}

void RegisterViewController::protocolCheckClick() {
    // Each tap flips the flag and swaps the checkbox between its two pictures.
    isAgreeProtocol_ = !isAgreeProtocol_;
    protocolButton_->setImage(isAgreeProtocol_ ? "bank_list_icon1" : "bank_list_icon2");
}

void RegisterViewController::protocolButtonClick() {
    if (auto stack = navigationController()) stack->pushViewController(ProtocolViewController::create(), true);
}

void RegisterViewController::registerButtonClick() {
    view()->endEditing();
    const std::string account = accountText_->text();
    const std::string password = passworkText_->text();
    // Credential faults are reported before missing consent, so a user sees the form errors first.
    if (const char* fault = credentialsFault("密码不得小于6位数")) return AccountForm::showMessage(fault);
    if (!isAgreeProtocol_) return AccountForm::showMessage("阅读并同意《用户使用协议》后才可注册！");
    if (!sending_.begin()) return;

    // The code field is not part of this screen: the server has always been sent "(null)".
    RequestValues values = socialAccount.requestValues();
    // The form's account, password and code are added to the social account's values; for a plain
    // registration those values come from an empty SocialAccount.
    values.insert({{"account", account}, {"password", password}, {"code", "(null)"}});
    SignedRequest::send(
        endpoints::REGISTER, {.values = std::move(values)},
        kit::weakAction(weakAs<RegisterViewController>(), &RegisterViewController::registrationAnswered));
}

void RegisterViewController::registrationAnswered(const Answer& answer) {
    sending_.end();
    const kit::Json* json = answer.json();
    if (!json) return AccountForm::showMessage("注册验证失败，请稍后重试");
    if (AccountForm::isSuccess(*json)) SignedInUser::store(*json);
    AccountForm::showAnswer(*json, "注册验证失败，请稍后重试！",
                            kit::weakAction(weakAs<RegisterViewController>(), &RegisterViewController::returnToRoot));
}

void RegisterViewController::returnToRoot() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popToRootViewController(true);
}

// Back goes one screen down, unlike returnToRoot, which leaves every screen above the root.
void RegisterViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}
