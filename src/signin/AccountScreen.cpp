/*
 * Provides the shared account frame. buildContent runs the subclass's initUI before it adds the
 * busy indicator, so the indicator is added last and sits above the form. mobilePanel and
 * addPasswordField create the two shared fields and wire their edit handlers, which cut the text
 * to its limit; the mobile-number handler then calls accountChanged for the subclass.
 */
#include "signin/AccountScreen.h"

#include "kit/ui/WeakAction.h"
#include "signin/AccountForm.h"
#include "ui/AccountInput.h"
#include "ui/Style.h"

AccountScreen::AccountScreen(std::string title)
    : HeaderedViewController({.title = std::move(title), .background = Palette::screenBackground()}) {
    setHidesBottomBarWhenPushed(true);
}

void AccountScreen::buildContent() {
    initUI();
    // The indicator is added after initUI so that it is above everything the form added.
    view()->addSubview(myIndicatorView_);
}

std::shared_ptr<kit::ImageView> AccountScreen::mobilePanel(double y, double height) {
    auto panel = AccountForm::panel(y, height);
    // accountText_ stays null until this runs, so credentialsFault and the edit handlers can only
    // be used once both panels have been built.
    accountText_ = AccountForm::mobileField(*panel);
    accountText_->onEditingChanged = kit::weakAction(weakAs<AccountScreen>(), &AccountScreen::accountEditChanged);
    return panel;
}

void AccountScreen::addPasswordField(kit::View& panel, double y, std::string placeholder) {
    passworkText_ = AccountForm::passwordField(panel, y, std::move(placeholder));
    passworkText_->onEditingChanged = kit::weakAction(weakAs<AccountScreen>(), &AccountScreen::passwordEditChanged);
}

const char* AccountScreen::credentialsFault(const char* tooShort) const {
    if (!AccountInput::isValidPhoneNumber(accountText_->text())) return "请输入正确的手机号码";
    const std::string password = passworkText_->text();
    // Only the too-short message changes between screens; the number check and the
    // forbidden-character check give fixed texts.
    if (AccountInput::length(password) < AccountInput::minimumPasswordLength) return tooShort;
    if (AccountInput::hasForbiddenCharacter(password)) return "密码不能含有空格或特殊符号";
    return nullptr;
}

void AccountScreen::accountEditChanged() {
    AccountForm::limitLength(*accountText_, AccountInput::mobileLimit);
    accountChanged();
}

void AccountScreen::passwordEditChanged() { AccountForm::limitLength(*passworkText_, AccountInput::passwordLimit); }
