#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "net/Answer.h"
#include "signin/AccountScreen.h"
#include "signin/SocialAccount.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>

// Creates an account from a mobile number and a password once the user agrees to the terms,
// and signs it in at once. Given a social account it binds the new
// account to it (and reads "手机验证"). After success it returns to the root of its stack.
class RegisterViewController : public AccountScreen {
public:
    static std::shared_ptr<RegisterViewController> create(SocialAccount socialAccount = {});
    explicit RegisterViewController(SocialAccount socialAccount);

    void registerButtonClick();
    void protocolCheckClick();
    void protocolButtonClick();
    void leftItemClick() override;

    const std::shared_ptr<kit::Button>& registerButton() const { return registerButton_; }
    const std::shared_ptr<kit::Button>& protocolButton() const { return protocolButton_; }
    bool isAgreeProtocol() const { return isAgreeProtocol_; }

    const SocialAccount socialAccount;

protected:
    void initUI() override;
    void accountChanged() override;

private:
    std::shared_ptr<kit::Button> protocolButton_;
    std::shared_ptr<kit::Button> registerButton_;
    bool isAgreeProtocol_ = true;
    SendingGuard sending_;

    void initConsentRow();
    void registrationAnswered(const Answer& answer);
    void returnToRoot();
};
