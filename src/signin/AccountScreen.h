#pragma once

#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "ui/LoadingView.h"

#include <memory>

// The frame the account screens (sign-in, registration, password reset) share: the page colour,
// the header and the form each screen builds, the busy indicator above both, and the mobile-number
// and password fields every one of them holds.
class AccountScreen : public kit::ViewController {
public:
    const std::shared_ptr<kit::TextField>& accountText() const { return accountText_; }
    const std::shared_ptr<kit::TextField>& passworkText() const { return passworkText_; }

protected:
    void viewDidLoad() override;
    // The screen's header, then its form; both are built before the busy indicator.
    virtual void initNav() = 0;
    virtual void initUI() = 0;

    std::shared_ptr<kit::TextField> accountText_;
    std::shared_ptr<kit::TextField> passworkText_;
    std::shared_ptr<LoadingView> myIndicatorView_;
};
