#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

#include <functional>
#include <memory>

// The user centre's white block under its header: the round avatar with a camera badge on its
// corner (tapped as one), and beside it either the sign-in and registration buttons or the
// signed-in user's nickname, coins, frozen coins (tapped to list them) and top-up button, as
// stored in the profile.
class UserCenterProfile : public kit::View {
public:
    struct Actions {
        std::function<void()> headImage;
        std::function<void()> login;
        std::function<void()> registration;
        std::function<void()> topUp;
        std::function<void()> frostMoney;
    };

    explicit UserCenterProfile(kit::Rect frame);
    // The block across the screen under the header.
    static std::shared_ptr<UserCenterProfile> create(const Actions& actions);

    void showStoredProfile();
    // The stored frozen-coin total alone.
    void showFreezeMoney();
    void showPlaceholderHead();
    // The nickname block for a signed-in user, else the sign-in block.
    void showSignedIn(bool signedIn);
    // The coins, the frozen coins and the top-up button.
    void showCoins(bool shown);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::View>& loginView() const { return loginView_; }
    const std::shared_ptr<kit::View>& userInfoView() const { return userInfoView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::ImageView>& moneyImageView() const { return moneyImageView_; }
    const std::shared_ptr<kit::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<kit::Button>& topUpButton() const { return topUpButton_; }
    const std::shared_ptr<kit::ImageView>& frostMoneyImage() const { return frostMoneyImage_; }
    const std::shared_ptr<kit::Label>& frostMoneyLabel() const { return frostMoneyLabel_; }
    const std::shared_ptr<kit::Label>& freezeMoneyLabel() const { return freezeMoneyLabel_; }
    const std::shared_ptr<kit::Button>& frostMoneyButton() const { return frostMoneyButton_; }

private:
    void buildAvatar(const Actions& actions);
    void buildLoginView(const Actions& actions, kit::Rect frame);
    void buildUserInfoView(const Actions& actions, kit::Rect frame);
    void buildFrostMoneyRow(const Actions& actions);

    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::View> loginView_;
    std::shared_ptr<kit::View> userInfoView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::ImageView> moneyImageView_;
    std::shared_ptr<kit::Label> moneyLabel_;
    std::shared_ptr<kit::Button> topUpButton_;
    std::shared_ptr<kit::ImageView> frostMoneyImage_;
    std::shared_ptr<kit::Label> frostMoneyLabel_;
    std::shared_ptr<kit::Label> freezeMoneyLabel_;
    std::shared_ptr<kit::Button> frostMoneyButton_;
    std::shared_ptr<kit::ImageView> frostMoneyArrow_;
};
