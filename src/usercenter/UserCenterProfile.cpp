/*
 * Builds and refreshes the white profile block beneath the header. create lays out the avatar,
 * then two blocks over the same frame to its right: sign-in and registration buttons, or the
 * nickname, coins, top-up button and frozen-coin row. showSignedIn keeps exactly one of the two
 * visible. Texts and pictures are read from UserProfile at build time and again on each show call,
 * and taps go to the Actions given to create.
 */
#include "usercenter/UserCenterProfile.h"

#include "session/UserProfile.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

#include "kit/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed with each head picture URL, and set alone by showPlaceholderHead.
constexpr const char* kPlaceholderHead = "userhead";

// A button drawn by its picture, which shows `words` when it has any.
std::shared_ptr<kit::Button> imageButton(kit::Rect frame, const char* image, const char* words, const char* identifier,
                                         std::function<void()> action) {
    auto button = kit::Button::create(frame);
    // A null image or words is skipped; the frozen-coin row passes both null and draws with its
    // own subviews.
    if (image) button->setImage(image);
    if (words) button->setImageText(words);
    button->setIdentifier(identifier);
    // The action is moved into the tap handler, which ignores the button it is given.
    button->onTap = [action = std::move(action)](kit::Button&) { action(); };
    return button;
}

}  // namespace

UserCenterProfile::UserCenterProfile(kit::Rect frame) : kit::View(frame) { setBackgroundColor(kit::Color::white()); }

std::shared_ptr<UserCenterProfile> UserCenterProfile::create(const Actions& actions) {
    const double width = kit::Screen::main().width();
    // Full screen width, placed at ScreenHeader::height so it sits directly under the header.
    auto profile = std::make_shared<UserCenterProfile>(kit::Rect{0, ScreenHeader::height, width, scaled(117.5)});
    profile->buildAvatar(actions);
    // Both side blocks share this frame, starting scaled(118) from the left, so they overlap.
    const kit::Rect blockFrame{scaled(118), 0, width - scaled(118), scaled(117.5)};
    profile->buildLoginView(actions, blockFrame);
    profile->buildUserInfoView(actions, blockFrame);
    return profile;
}

void UserCenterProfile::buildAvatar(const Actions& actions) {
    const double avatar = scaled(77.5);
    headImageView_ = kit::ImageView::create({scaled(20), scaled(20), avatar, avatar});
    headImageView_->setCornerRadius(avatar / 2);
    headImageView_->setClipsToBounds(true);
    headImageView_->setImageURL(UserProfile::headImage(), kPlaceholderHead);
    headImageView_->setUserInteractionEnabled(true);
    headImageView_->setIdentifier("headImage");
    headImageView_->addTapRecognizer(actions.headImage);
    addSubview(headImageView_);
    // The camera badge sits on the avatar's corner, outside its round clip, and is tapped with it.
    auto badge = kit::ImageView::create({scaled(20) + avatar - 20, scaled(20) + avatar - 20, 20, 20}, "wode_paizhao");
    badge->setUserInteractionEnabled(true);
    badge->addTapRecognizer(actions.headImage);
    addSubview(badge);
}

void UserCenterProfile::buildLoginView(const Actions& actions, kit::Rect frame) {
    loginView_ = kit::View::create(frame);
    loginView_->addSubview(imageButton({scaled(10), scaled(37), scaled(98), scaled(37)}, "denglu", "登录",
                                       "headerLoginButton", actions.login));
    loginView_->addSubview(imageButton({scaled(124.5), scaled(37), scaled(98), scaled(37)}, "zhuce", "注册",
                                       "headerRegisterButton", actions.registration));
    addSubview(loginView_);
}

void UserCenterProfile::buildUserInfoView(const Actions& actions, kit::Rect frame) {
    const double width = kit::Screen::main().width();
    userInfoView_ = kit::View::create(frame);
    userNameLabel_ =
        styledLabel({0, scaled(20), 100, 20}, kit::Font::system(15), kit::Color::black(0.8), UserProfile::nickName());
    userInfoView_->addSubview(userNameLabel_);
    moneyImageView_ = kit::ImageView::create({0, scaled(43) + 5, 20, 20}, "moneyImage");
    userInfoView_->addSubview(moneyImageView_);
    moneyLabel_ =
        styledLabel({25, scaled(43) + 5, 100, 20}, kit::Font::system(15), kit::Color::red(), UserProfile::money());
    userInfoView_->addSubview(moneyLabel_);
    // Its x is in userInfoView's coordinates, which start scaled(118) from the block's left edge.
    topUpButton_ = imageButton({width - scaled(240), scaled(40), scaled(98), scaled(37)}, "chongzhi", "充值",
                               "topUpButton", actions.topUp);
    topUpButton_->setImage("chongzhi_s", kit::Button::State::Highlighted);
    userInfoView_->addSubview(topUpButton_);
    buildFrostMoneyRow(actions);
    addSubview(userInfoView_);
}

// Under the coins, one button that lists the frozen coins: their picture, caption and total,
// and an arrow right after the total.
void UserCenterProfile::buildFrostMoneyRow(const Actions& actions) {
    // Starts zero wide and sits 25 below the coins row; showFreezeMoney sets its width once the
    // total is measured.
    frostMoneyButton_ =
        imageButton({0, scaled(43) + 30, 0, 20}, nullptr, nullptr, "frostMoneyButton", actions.frostMoney);
    frostMoneyImage_ = kit::ImageView::create({0, 0, 20, 20}, "frostMoneyImage");
    frostMoneyButton_->addSubview(frostMoneyImage_);
    frostMoneyLabel_ = styledLabel({25, 0, 45, 20}, kit::Font::system(13), kit::Color::black(0.6), "冻结币");
    frostMoneyButton_->addSubview(frostMoneyLabel_);
    // Zero wide until showFreezeMoney measures the text.
    freezeMoneyLabel_ = styledLabel({70, 0, 0, 20}, kit::Font::system(15), Palette::linkBlue());
    frostMoneyButton_->addSubview(freezeMoneyLabel_);
    // Placed horizontally by showFreezeMoney; the 0.5 offset centres its 19-high picture in the
    // 20-high row.
    frostMoneyArrow_ = kit::ImageView::create({0, 0.5, 12, 19}, "qianjin");
    frostMoneyButton_->addSubview(frostMoneyArrow_);
    userInfoView_->addSubview(frostMoneyButton_);
    // Called last because it moves the label, arrow and button made above.
    showFreezeMoney();
}

// Re-reads the picture, nickname, coins and frozen total from UserProfile.
void UserCenterProfile::showStoredProfile() {
    headImageView_->setImageURL(UserProfile::headImage(), kPlaceholderHead);
    userNameLabel_->setText(UserProfile::nickName());
    moneyLabel_->setText(UserProfile::money());
    showFreezeMoney();
}

void UserCenterProfile::showFreezeMoney() {
    // The total takes what it needs, up to the room left before the top-up button.
    constexpr double widest = 50;
    freezeMoneyLabel_->setText(UserProfile::freezeMoney());
    const kit::Rect total = freezeMoneyLabel_->frame();
    // E.g. a total measuring 31.4 gets 32; one measuring 80 is cut to 50.
    const double width = std::min(widest, std::ceil(freezeMoneyLabel_->sizeThatFits({widest, total.height}).width));
    freezeMoneyLabel_->setFrame({total.x, total.y, width, total.height});
    const kit::Rect arrow = frostMoneyArrow_->frame();
    // With x 70 and width 32, the arrow starts at 104 and the button is 104 + 12 = 116 wide,
    // growing with the text.
    frostMoneyArrow_->setFrame({total.x + width + 2, arrow.y, arrow.width, arrow.height});
    const kit::Rect row = frostMoneyButton_->frame();
    frostMoneyButton_->setFrame({row.x, row.y, total.x + width + 2 + arrow.width, row.height});
}

// Sets the placeholder by name rather than by URL, replacing any head shown before.
void UserCenterProfile::showPlaceholderHead() { headImageView_->setImageNamed(kPlaceholderHead); }

void UserCenterProfile::showSignedIn(bool signedIn) {
    userInfoView_->setHidden(!signedIn);
    loginView_->setHidden(signedIn);
}

// The nickname is left as it is; only the coin parts hide or show.
void UserCenterProfile::showCoins(bool shown) {
    moneyImageView_->setHidden(!shown);
    moneyLabel_->setHidden(!shown);
    topUpButton_->setHidden(!shown);
    frostMoneyButton_->setHidden(!shown);
}
