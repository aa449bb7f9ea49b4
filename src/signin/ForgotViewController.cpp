/*
 * Runs the password-reset screen. initUI lays out the number panel, the code button, the code and
 * new-password panels and the set button. Editing the number re-evaluates the code button. A
 * successful code request starts a 60-second countdown that ticks once a second on the main run
 * loop, and a code of full length enables the set button. Each request passes through its own
 * SendingGuard: begin refuses a second send and end is called in the answer handler. Keyboard
 * events and field focus move the whole view up by pushLength_ so the focused panel stays above
 * the keyboard, and move it back when the keyboard hides.
 */
#include "signin/ForgotViewController.h"

#include "kit/foundation/Format.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "signin/AccountForm.h"
#include "ui/AccountInput.h"
#include "ui/YJAlertView.h"

namespace {

// These tops are used both to place the panels in initUI and as the targets in shiftToPanelTop, so
// moving a panel only needs a change here.
constexpr int codePanelTop = 230;
constexpr int passwordPanelTop = 300;
// Space kept between a shifted panel's top and the keyboard.
constexpr int keyboardClearance = 70;

// The disabled title is set as well because the button is disabled while it shows these texts.
void setTitleForNormalAndDisabled(kit::Button& button, const std::string& title) {
    button.setTitle(title);
    button.setTitle(title, kit::Button::State::Disabled);
}

}  // namespace

std::shared_ptr<ForgotViewController> ForgotViewController::create() {
    return std::make_shared<ForgotViewController>();
}

ForgotViewController::ForgotViewController() : AccountScreen("找回密码") {}

void ForgotViewController::initUI() {
    const auto weakSelf = weakAs<ForgotViewController>();
    auto numberPanel = mobilePanel(94, 50);
    view()->addSubview(numberPanel);

    codeButton_ = AccountForm::titledButton(160, "获取验证码");
    // The button starts disabled; only updateCodeButton enables it, once the number is valid.
    codeButton_->setEnabled(false);
    codeButton_->onTap = kit::weakAction(weakSelf, &ForgotViewController::getCodeButtonClick);
    view()->addSubview(codeButton_);
    codeSending_.use(myIndicatorView_, {.sendButton = codeButton_});

    auto codePanel = AccountForm::panel(codePanelTop, 50);
    codeText_ = AccountForm::field(*codePanel, 10, "请输入验证码", kit::ReturnKeyType::Next);
    codeText_->setKeyboardType(kit::KeyboardType::NumberPad);
    codeText_->onEditingChanged = kit::weakAction(weakSelf, &ForgotViewController::codeEditChanged);
    view()->addSubview(codePanel);

    auto passwordPanel = AccountForm::panel(passwordPanelTop, 50);
    addPasswordField(*passwordPanel, 10, "输入新密码");
    view()->addSubview(passwordPanel);

    // All three fields exist at this point; the list must come after the panels are built.
    AccountForm::resignOnReturn({accountText_, codeText_, passworkText_});
    for (const auto& field : {accountText_, codeText_, passworkText_})
        field->onDidBeginEditing = kit::weakAction(weakSelf, &ForgotViewController::textFieldDidBeginEditing);

    registerButton_ = AccountForm::titledButton(370, "设置");
    registerButton_->setEnabled(false);
    registerButton_->onTap = kit::weakAction(weakSelf, &ForgotViewController::resetPasswordClick);
    view()->addSubview(registerButton_);
    resetSending_.use(myIndicatorView_, {.sendButton = registerButton_});
    AccountForm::endEditingOnTap(view());
    keyboard_.follow(shared_from_this(), kit::weakAction(weakSelf, &ForgotViewController::keyboardWillShow),
                     kit::weakAction(weakSelf, &ForgotViewController::keyboardWillHide));
}

void ForgotViewController::updateCodeButton() {
    // During a countdown the button stays off even for a valid number; with 45 seconds left,
    // countDowmTime_ is 45 and the test fails.
    codeButton_->setEnabled(!codeSending_.isSending() && countDowmTime_ == 0 &&
                            AccountInput::isValidPhoneNumber(accountText_->text()));
}

// The button follows the code's length, but never while a reset is in flight.
void ForgotViewController::codeEditChanged() {
    AccountForm::limitLength(*codeText_, AccountInput::codeLimit);
    // The button turns on only when the code is exactly codeLimit long, and limitLength has
    // already cut any longer text to that length.
    registerButton_->setEnabled(!resetSending_.isSending() &&
                                AccountInput::length(codeText_->text()) == AccountInput::codeLimit);
}

void ForgotViewController::getCodeButtonClick() {
    // A tap while a code request is still out is ignored.
    if (!codeSending_.begin()) return;
    const std::string account = accountText_->text();
    SignedRequest::send(endpoints::SMSCODE, {.values = {{"account", account}, {"type", "2"}}},
                        kit::weakAction(weakAs<ForgotViewController>(), &ForgotViewController::codeAnswered));
}

void ForgotViewController::codeAnswered(const Answer& answer) {
    // The guard is ended before the answer is read, so every path below releases it.
    codeSending_.end();
    const kit::Json* json = answer.json();
    if (json && AccountForm::isSuccess(*json)) {
        startCountDown();
        view()->addSubview(YJAlertView::create("发送成功"));
        return;
    }
    view()->endEditing();
    // No JSON at all, a dictionary whose msg is shown, and any other JSON each get their own
    // message.
    if (!json)
        AccountForm::showMessage("验证码发送失败，请稍后重试");
    else if (json->is_object())
        AccountForm::showMessage(kit::displayText(*json, "msg"), "知道了");
    else
        AccountForm::showMessage("验证码发送失败，请稍后重试！");
}

void ForgotViewController::startCountDown() {
    setTitleForNormalAndDisabled(*codeButton_, "发送成功");
    // countDowmTime_ above zero is what keeps updateCodeButton from enabling the button until the
    // countdown ends.
    countDowmTime_ = countdownSeconds;
    codeText_->becomeFirstResponder();
    codeButton_->setEnabled(false);
    // changeTimer_ keeps the repeating timer until countDownTick resets it when the count runs
    // out.
    changeTimer_ = kit::RunLoop::main().every(
        1, kit::weakAction(weakAs<ForgotViewController>(), &ForgotViewController::countDownTick));
}

void ForgotViewController::countDownTick() {
    // Counting from 60, the first tick shows "59秒重新获取". The 60th tick reaches 0, re-enables the
    // button and restores "获取验证码" for both states.
    --countDowmTime_;
    if (countDowmTime_ <= 0) {
        countDowmTime_ = 0;
        codeButton_->setEnabled(true);
        changeTimer_.reset();
        setTitleForNormalAndDisabled(*codeButton_, "获取验证码");
        return;
    }
    // Only the disabled title counts down; the normal title stays "发送成功" until the count ends.
    codeButton_->setTitle(kit::format("%d秒重新获取", countDowmTime_), kit::Button::State::Disabled);
}

void ForgotViewController::resetPasswordClick() {
    view()->endEditing();
    const std::string account = accountText_->text();
    const std::string code = codeText_->text();
    const std::string password = passworkText_->text();
    if (!AccountInput::isValidPhoneNumber(account)) return AccountForm::showMessage("请输入正确的手机号码");
    // The code is only checked for being non-empty here; its exact length is what enables the
    // button.
    if (code.empty()) return AccountForm::showMessage("请输入正确的验证码");
    if (AccountInput::length(password) < AccountInput::minimumPasswordLength)
        return AccountForm::showMessage("密码不得小于6位数");
    // Local checks come first, so a rejected form never takes the guard.
    if (!resetSending_.begin()) return;
    SignedRequest::send(endpoints::PASSBACK, {.values = {{"account", account}, {"password", password}, {"code", code}}},
                        kit::weakAction(weakAs<ForgotViewController>(), &ForgotViewController::resetAnswered));
}

void ForgotViewController::resetAnswered(const Answer& answer) {
    view()->endEditing();
    resetSending_.end();
    if (!answer.json()) return AccountForm::showMessage("修改密码失败，请稍后重试");
    // On success the dialog's close leaves this screen through leftItemClick.
    AccountForm::showAnswer(*answer.json(), "修改密码失败，请稍后重试！",
                            kit::weakAction(weakAs<ForgotViewController>(), &ForgotViewController::leftItemClick));
}

void ForgotViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

// Moves the view up so that the panel at `top` sits 70 points above the keyboard.
void ForgotViewController::shiftToPanelTop(int top) {
    // The line is the highest a panel top may sit: screen height minus keyboard minus clearance.
    // For example, with a 568-point screen and a 253-point keyboard it is 568 - 253 - 70 = 245.
    const int line = static_cast<int>(kit::Screen::main().height()) - keyboardHeight_ - keyboardClearance;
    // The comparison uses pushLength_, the distance the view is already shifted. The code panel at
    // 230 fits under a line of 245, and once the view is raised, switching to a higher panel does
    // not lower it.
    if (line >= top - pushLength_) return;
    // Only the difference from the current shift is animated. With the password panel at 300 and a
    // line of 245, by = 300 - 245 - 0 = 55 and pushLength_ becomes 55.
    const int by = top - line - pushLength_;
    pushLength_ = top - line;
    auto screen = view();
    kit::View::animate(kit::Keyboard::animationDuration, [screen, by] {
        const kit::Point centre = screen->center();
        screen->setCenter({centre.x, centre.y - by});
    });
}

void ForgotViewController::moveBack() {
    pushLength_ = 0;
    auto screen = view();
    kit::View::animate(kit::Keyboard::animationDuration, [screen] {
        // Putting the centre back at half the screen height takes the view's resting position to
        // be centred on the screen.
        screen->setCenter({screen->center().x, kit::Screen::main().height() / 2});
    });
}

void ForgotViewController::keyboardWillShow(const kit::Json& info) {
    // A missing frame falls back to an empty value, so the height comes from a value with no
    // height in it.
    const kit::Json frame = info.is_object() && info.contains("frame") ? info["frame"] : kit::Json();
    keyboardHeight_ = kit::intValue(kit::textOf(frame, "height"));
    kit::log("keyboardWillShow————————{}", keyboardHeight_);
    // The number field is in the top panel, which never needs to be shifted.
    if (accountText_->isFirstResponder()) return;
    if (codeText_->isFirstResponder())
        shiftToPanelTop(codePanelTop);
    else if (passworkText_->isFirstResponder())
        shiftToPanelTop(passwordPanelTop);
}

void ForgotViewController::textFieldDidBeginEditing() {
    // A height of 0 means no keyboard is up yet, and keyboardWillShow makes the shift when one
    // appears. A change of focus while a keyboard is up shifts the view here, or moves it back for
    // the number field.
    if (keyboardHeight_ == 0) return;
    if (accountText_->isFirstResponder())
        moveBack();
    else if (codeText_->isFirstResponder())
        shiftToPanelTop(codePanelTop);
    else if (passworkText_->isFirstResponder())
        shiftToPanelTop(passwordPanelTop);
}

void ForgotViewController::keyboardWillHide() {
    // When the number field is focused, its own focus has already moved the view back, so only the
    // other fields need moveBack.
    keyboardHeight_ = 0;
    if (!accountText_->isFirstResponder()) moveBack();
}
