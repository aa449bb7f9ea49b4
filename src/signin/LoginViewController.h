#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "net/Answer.h"
#include "signin/AccountScreen.h"
#include "signin/SocialAccount.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>

// Signs a user in with a mobile number and a password, storing the signed-in user, then
// returns to the screen that opened it. Its "注册" button opens registration, "忘记密码" the
// password reset.
class LoginViewController : public AccountScreen {
public:
    static std::shared_ptr<LoginViewController> create();
    LoginViewController();

    void loginButtonClick();
    void registerButtonClick();
    void leftItemClick() override;
    void forgetPasswordClick();
    // Signs in with `socialAccount`; an unknown account goes on to
    // registration to bind a mobile number.
    void thirdCertRequest();

    const std::shared_ptr<kit::Button>& loginButton() const { return loginButton_; }
    bool isRequest() const { return sending_.isSending(); }

    SocialAccount socialAccount;

protected:
    void initUI() override;

private:
    std::shared_ptr<kit::Button> loginButton_;
    SendingGuard sending_;

    void addForgetPasswordButton(kit::Rect panel);
    void passwordSignInAnswered(const Answer& answer);
    void socialSignInAnswered(const Answer& answer);
    void pushRegistration(bool withSocialAccount);
};
