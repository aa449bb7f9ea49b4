#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "net/Answer.h"
#include "signin/AccountScreen.h"
#include "signin/SocialAccount.h"
#include "ui/ScreenHeader.h"

#include <memory>
#include <string>

// Creates an account from a mobile number and a password once the user agrees to the terms,
// and signs it in at once. Given a social account it binds the new
// account to it. After success it returns to the root of its stack.
class RegisterViewController : public AccountScreen {
public:
    static std::shared_ptr<RegisterViewController> create();

    void registerButtonClick();
    void protocolCheckClick();
    void protocolButtonClick();
    void leftItemClick();

    const std::shared_ptr<kit::Button>& registerButton() const { return registerButton_; }
    const std::shared_ptr<kit::Button>& protocolButton() const { return protocolButton_; }
    const std::shared_ptr<ScreenHeader>& header() const { return header_; }
    bool isAgreeProtocol() const { return isAgreeProtocol_; }

    // Set by the opener: true when the screen below keeps the tab bar hidden.
    bool noShowBar = false;
    SocialAccount socialAccount;

protected:
    void initNav() override;
    void initUI() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<kit::Button> protocolButton_;
    std::shared_ptr<kit::Button> registerButton_;
    std::shared_ptr<ScreenHeader> header_;
    bool isAgreeProtocol_ = true;
    bool isRequest_ = false;

    void initConsentRow();
    void accountEditChanged();
    void passwordEditChanged();
    void registrationAnswered(const Answer& answer);
    void returnToRoot();
};
