#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/TextField.h"
#include "ui/HeaderedViewController.h"
#include "ui/LoadingView.h"

#include <memory>
#include <string>

// The frame the account screens (sign-in, registration, password reset) share: under the header,
// the form each screen builds, the busy indicator above both, and the mobile-number and password fields every one of
// them holds, each kept to its length limit as it is edited.
class AccountScreen : public HeaderedViewController {
public:
    void leftItemClick() override = 0;

    using HeaderedViewController::header;
    const std::shared_ptr<kit::TextField>& accountText() const { return accountText_; }
    const std::shared_ptr<kit::TextField>& passworkText() const { return passworkText_; }

protected:
    explicit AccountScreen(std::string title);

    void buildContent() override;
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
    // The busy indicator, on top of the form; its requests spin it through their sending guards.
    std::shared_ptr<LoadingView> myIndicatorView_ = LoadingView::create();

private:
    void accountEditChanged();
    void passwordEditChanged();
};
