#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/LoadingView.h"
#include "ui/ScreenHeader.h"

#include <memory>
#include <string>

// Signs a user in with a mobile number and a password, storing the signed-in user, then
// returns to the screen that opened it. Its "注册" button opens registration.
class LoginViewController : public kit::ViewController {
public:
    static std::shared_ptr<LoginViewController> create();

    void loginButtonClick();
    void registerButtonClick();
    void leftItemClick();
    void forgetPasswordClick();
    // Signs in with the social account in `wxToken`/`qqToken`; an unknown account goes on to
    // registration to bind a mobile number.
    void thirdCertRequest();

    const std::shared_ptr<kit::TextField>& accountText() const { return accountText_; }
    const std::shared_ptr<kit::TextField>& passworkText() const { return passworkText_; }
    const std::shared_ptr<kit::Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<ScreenHeader>& header() const { return header_; }
    bool isRequest() const { return isRequest_; }

    std::string wxToken;
    std::string qqToken;
    std::string nickName;
    std::string userImage;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<kit::TextField> accountText_;
    std::shared_ptr<kit::TextField> passworkText_;
    std::shared_ptr<kit::Button> loginButton_;
    std::shared_ptr<ScreenHeader> header_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    bool isRequest_ = false;

    void initNav();
    void initUI();
    void accountEditChanged();
    void passwordEditChanged();
    void beginRequest();
    void endRequest();
    void passwordSignInAnswered(const Answer& answer);
    void socialSignInAnswered(const Answer& answer);
    void pushRegistration(bool withSocialAccount);
};
