#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "ui/LoadingView.h"
#include "ui/ScreenHeader.h"

#include <memory>
#include <string>

// The frame the account screens (sign-in, registration, password reset) share: the page colour,
// the header whose back button leaves the screen, the form each screen builds, the busy indicator
// above both, and the mobile-number and password fields every one of them holds, each kept to
// its length limit as it is edited.
class AccountScreen : public kit::ViewController {
public:
    virtual void leftItemClick() = 0;

    const std::shared_ptr<ScreenHeader>& header() const { return header_; }
    const std::shared_ptr<kit::TextField>& accountText() const { return accountText_; }
    const std::shared_ptr<kit::TextField>& passworkText() const { return passworkText_; }

protected:
    void viewDidLoad() override;
    // The screen covers the tab bar.
    void viewWillAppear(bool animated) override;
    virtual std::string headerTitle() const = 0;
    // The form under the header; built before the busy indicator.
    virtual void initUI() = 0;

    // A panel at `y` with the mobile-number field (accountText) at its top.
    std::shared_ptr<kit::ImageView> mobilePanel(double y, double height);
    // The password field (passworkText) at `y` inside `panel`.
    void addPasswordField(kit::View& panel, double y, std::string placeholder);
    // What is wrong with the typed number and password, checked in the order the screens show it
    // (number, then a password shorter than allowed, given `tooShort`, then a forbidden
    // character); null when nothing is.
    const char* credentialsFault(const char* tooShort) const;
    // Runs after each edit of the mobile number, once it is cut to its limit.
    virtual void accountChanged() {}

    std::shared_ptr<kit::TextField> accountText_;
    std::shared_ptr<kit::TextField> passworkText_;
    std::shared_ptr<LoadingView> myIndicatorView_;

private:
    void accountEditChanged();
    void passwordEditChanged();

    std::shared_ptr<ScreenHeader> header_;
};
