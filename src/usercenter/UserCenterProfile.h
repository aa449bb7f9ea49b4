#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <functional>
#include <memory>

// The user centre's white block under its header: the round avatar with a camera badge on its
// corner (tapped as one), and beside it either the sign-in and registration buttons or the
// signed-in user's nickname, coins and top-up button, as stored in the profile.
class UserCenterProfile : public kit::View {
public:
    struct Actions {
        std::function<void()> headImage;
        std::function<void()> login;
        std::function<void()> registration;
        std::function<void()> topUp;
    };

    explicit UserCenterProfile(kit::Rect frame);
    // The block across the screen under the header.
    static std::shared_ptr<UserCenterProfile> create(const Actions& actions);

    void showStoredProfile();
    void showPlaceholderHead();
    // The nickname block for a signed-in user, else the sign-in block.
    void showSignedIn(bool signedIn);
    void showCoins(bool shown);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::View>& loginView() const { return loginView_; }
    const std::shared_ptr<kit::View>& userInfoView() const { return userInfoView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::ImageView>& moneyImageView() const { return moneyImageView_; }
    const std::shared_ptr<kit::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<kit::Button>& topUpButton() const { return topUpButton_; }

private:
    void buildAvatar(const Actions& actions);
    void buildLoginView(const Actions& actions, kit::Rect frame);
    void buildUserInfoView(const Actions& actions, kit::Rect frame);

    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::View> loginView_;
    std::shared_ptr<kit::View> userInfoView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::ImageView> moneyImageView_;
    std::shared_ptr<kit::Label> moneyLabel_;
    std::shared_ptr<kit::Button> topUpButton_;
};
