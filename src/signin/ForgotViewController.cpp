#include "signin/ForgotViewController.h"

#include "kit/foundation/Format.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "signin/AccountForm.h"
#include "ui/AccountInput.h"
#include "ui/Style.h"
#include "ui/YJAlertView.h"

namespace {

constexpr int codePanelTop = 230;
constexpr int passwordPanelTop = 300;
// Space kept between a shifted panel's top and the keyboard.
constexpr int keyboardClearance = 70;

void setTitleForNormalAndDisabled(kit::Button& button, const std::string& title) {
    button.setTitle(title);
    button.setTitle(title, kit::Button::State::Disabled);
}

}  // namespace

std::shared_ptr<ForgotViewController> ForgotViewController::create() {
    return std::make_shared<ForgotViewController>();
}

void ForgotViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    initNav();
    initUI();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
}

void ForgotViewController::initNav() {
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    auto header = ScreenHeader::create("找回密码");
    header->backButton()->onTap = weakAction(weakSelf, &ForgotViewController::leftItemClick);
    view()->addSubview(header);
}

void ForgotViewController::initUI() {
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    auto bind = [weakSelf](void (ForgotViewController::*action)()) {
        return [weakSelf, action] {
            if (auto self = weakSelf.lock()) ((*self).*action)();
        };
    };
    auto numberPanel = AccountForm::panel(94, 50);
    accountText_ = AccountForm::mobileField(*numberPanel);
    accountText_->onEditingChanged = bind(&ForgotViewController::accountEditChanged);
    view()->addSubview(numberPanel);

    codeButton_ = AccountForm::titledButton(160, "获取验证码");
    codeButton_->setEnabled(false);
    codeButton_->onTap = weakAction(weakSelf, &ForgotViewController::getCodeButtonClick);
    view()->addSubview(codeButton_);

    auto codePanel = AccountForm::panel(codePanelTop, 50);
    codeText_ = AccountForm::field(*codePanel, 10, "请输入验证码", kit::ReturnKeyType::Next);
    codeText_->setKeyboardType(kit::KeyboardType::NumberPad);
    codeText_->onEditingChanged = bind(&ForgotViewController::codeEditChanged);
    view()->addSubview(codePanel);

    auto passwordPanel = AccountForm::panel(passwordPanelTop, 50);
    passworkText_ = AccountForm::passwordField(*passwordPanel, 10, "输入新密码");
    passworkText_->onEditingChanged = bind(&ForgotViewController::passwordEditChanged);
    view()->addSubview(passwordPanel);

    AccountForm::resignOnReturn({accountText_, codeText_, passworkText_});
    for (const auto& field : {accountText_, codeText_, passworkText_})
        field->onDidBeginEditing = bind(&ForgotViewController::textFieldDidBeginEditing);

    registerButton_ = AccountForm::titledButton(370, "设置");
    registerButton_->setEnabled(false);
    registerButton_->onTap = weakAction(weakSelf, &ForgotViewController::resetPasswordClick);
    view()->addSubview(registerButton_);
    AccountForm::endEditingOnTap(view());
}

void ForgotViewController::viewWillAppear(bool) {
    // The screen draws its own red bar in place of the platform's.
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    auto& center = kit::NotificationCenter::defaultCenter();
    keyboardShows_ = center.observe(kit::Keyboard::willShowNotification,
                                    weakAction(weakSelf, &ForgotViewController::keyboardWillShow));
    keyboardHides_ = center.observe(kit::Keyboard::willHideNotification,
                                    weakAction(weakSelf, &ForgotViewController::keyboardWillHide));
}

void ForgotViewController::viewWillDisappear(bool) {
    keyboardShows_.reset();
    keyboardHides_.reset();
}

void ForgotViewController::updateCodeButton() {
    codeButton_->setEnabled(!isCodeRequest_ && countDowmTime_ == 0 &&
                            AccountInput::isValidPhoneNumber(accountText_->text()));
}

void ForgotViewController::accountEditChanged() {
    AccountForm::limitLength(*accountText_, AccountInput::mobileLimit);
    updateCodeButton();
}

// The button follows the code's length, but never while a reset is in flight.
void ForgotViewController::codeEditChanged() {
    AccountForm::limitLength(*codeText_, AccountInput::codeLimit);
    registerButton_->setEnabled(!isResetRequest_ &&
                                AccountInput::characterCount(codeText_->text()) == AccountInput::codeLimit);
}

void ForgotViewController::passwordEditChanged() {
    AccountForm::limitLength(*passworkText_, AccountInput::passwordLimit);
}

void ForgotViewController::getCodeButtonClick() {
    if (isCodeRequest_) return;
    isCodeRequest_ = true;
    myIndicatorView_->startAnimating();
    codeButton_->setEnabled(false);
    const std::string account = accountText_->text();
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    SignedRequest::get("SMSCODE", {{"account", account}, {"type", "2"}}, {account, "2"},
                       weakAction(weakSelf, &ForgotViewController::codeAnswered),
                       weakAction(weakSelf, &ForgotViewController::codeRequestFailed));
}

void ForgotViewController::codeAnswered(const kit::Json& answer) {
    isCodeRequest_ = false;
    codeButton_->setEnabled(true);
    myIndicatorView_->stopAnimating();
    if (AccountForm::isSuccess(answer)) {
        startCountDown();
        view()->addSubview(YJAlertView::create("发送成功"));
        return;
    }
    view()->endEditing();
    if (answer.is_object())
        AccountForm::showMessage(kit::textOf(answer, "msg"), "知道了");
    else
        AccountForm::showMessage("验证码发送失败，请稍后重试！");
}

void ForgotViewController::codeRequestFailed() {
    isCodeRequest_ = false;
    codeButton_->setEnabled(true);
    myIndicatorView_->stopAnimating();
    view()->endEditing();
    AccountForm::showMessage("验证码发送失败，请稍后重试");
}

void ForgotViewController::startCountDown() {
    setTitleForNormalAndDisabled(*codeButton_, "发送成功");
    countDowmTime_ = countdownSeconds;
    codeText_->becomeFirstResponder();
    codeButton_->setEnabled(false);
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    changeTimer_ = kit::RunLoop::main().every(1, weakAction(weakSelf, &ForgotViewController::countDownTick));
}

void ForgotViewController::countDownTick() {
    --countDowmTime_;
    if (countDowmTime_ <= 0) {
        countDowmTime_ = 0;
        codeButton_->setEnabled(true);
        changeTimer_.reset();
        setTitleForNormalAndDisabled(*codeButton_, "获取验证码");
        return;
    }
    codeButton_->setTitle(kit::format("%d秒重新获取", countDowmTime_), kit::Button::State::Disabled);
}

void ForgotViewController::resetPasswordClick() {
    view()->endEditing();
    const std::string account = accountText_->text();
    const std::string code = codeText_->text();
    const std::string password = passworkText_->text();
    if (!AccountInput::isValidPhoneNumber(account)) return AccountForm::showMessage("请输入正确的手机号码");
    if (code.empty()) return AccountForm::showMessage("请输入正确的验证码");
    if (AccountInput::characterCount(password) < AccountInput::minimumPasswordLength)
        return AccountForm::showMessage("密码不得小于6位数");
    if (isResetRequest_) return;
    isResetRequest_ = true;
    registerButton_->setEnabled(false);
    myIndicatorView_->startAnimating();
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    auto ended = [weakSelf]() -> std::shared_ptr<ForgotViewController> {
        auto self = weakSelf.lock();
        if (self) {
            self->view()->endEditing();
            self->isResetRequest_ = false;
            self->registerButton_->setEnabled(true);
            self->myIndicatorView_->stopAnimating();
        }
        return self;
    };
    SignedRequest::get(
        "PASSBACK", {{"account", account}, {"password", password}, {"code", code}}, {account, password, code},
        [ended](const kit::Json& answer) {
            if (auto self = ended()) self->resetAnswered(answer);
        },
        [ended](const kit::JsonError&) {
            if (ended()) AccountForm::showMessage("修改密码失败，请稍后重试");
        });
}

void ForgotViewController::resetAnswered(const kit::Json& answer) {
    std::weak_ptr<ForgotViewController> weakSelf = std::static_pointer_cast<ForgotViewController>(shared_from_this());
    AccountForm::showAnswer(answer, "修改密码失败，请稍后重试！",
                            weakAction(weakSelf, &ForgotViewController::leftItemClick));
}

void ForgotViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

// Moves the view up so that the panel at `top` sits 70 points above the keyboard.
void ForgotViewController::shiftToPanelTop(int top) {
    const int line = static_cast<int>(kit::Screen::main().height()) - keyboardHeight_ - keyboardClearance;
    if (line >= top - pushLength_) return;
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
        screen->setCenter({screen->center().x, kit::Screen::main().height() / 2});
    });
}

void ForgotViewController::keyboardWillShow(const kit::Json& info) {
    const kit::Json frame = info.is_object() && info.contains("frame") ? info["frame"] : kit::Json();
    keyboardHeight_ = kit::intValue(kit::textOf(frame, "height"));
    kit::log("keyboardWillShow————————{}", keyboardHeight_);
    if (accountText_->isFirstResponder()) return;
    if (codeText_->isFirstResponder())
        shiftToPanelTop(codePanelTop);
    else if (passworkText_->isFirstResponder())
        shiftToPanelTop(passwordPanelTop);
}

void ForgotViewController::textFieldDidBeginEditing() {
    if (keyboardHeight_ == 0) return;
    if (accountText_->isFirstResponder())
        moveBack();
    else if (codeText_->isFirstResponder())
        shiftToPanelTop(codePanelTop);
    else if (passworkText_->isFirstResponder())
        shiftToPanelTop(passwordPanelTop);
}

void ForgotViewController::keyboardWillHide() {
    keyboardHeight_ = 0;
    if (!accountText_->isFirstResponder()) moveBack();
}
