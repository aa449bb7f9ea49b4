#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/services/ShareService.h"
#include "kit/ui/CollectionView.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/RecordGridSource.h"
#include "usercenter/UserCenterProfile.h"

#include <memory>
#include <optional>

// The user-centre tab's root screen, kept for the life of the process. Its header shows the
// sign-in and registration buttons, or the signed-in user's avatar, nickname, coins, frozen coins
// and top-up button; below it the menu the server sends (a fixed one in reduced mode). Each
// appearance and each GetUserInfoNotification refresh the profile from the server and store it;
// each appearance also asks for the frozen coins.
class UserCenterViewController : public HeaderedViewController {
public:
    UserCenterViewController();
    static std::shared_ptr<UserCenterViewController> create();

    // Requests.
    void getUserInfo();
    void getMenuList();
    void getFreezeMoney();

    // Controls.
    void headImageClick();
    void loginButtonClick();
    void registerButtonClick();
    void topUpButtonClick();
    void frostMoneyClick();
    void rightItemClick();

    const kit::Json& userItemArr() const { return menuSource_->records(); }
    const kit::Json& frostMoneyArr() const { return frostMoneyArr_; }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<UserCenterProfile>& profile() const { return profile_; }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    void showStoredProfile();
    void showPlaceholderHead();
    void userInfoArrived(const Answer& answer);
    void menuArrived(const Answer& answer);
    void freezeArrived(const Answer& answer);
    void menuItemChosen(const kit::Json& item, int index);
    void share();
    void shareSheetClosed(std::optional<kit::ShareService::Target> chosen);

    std::shared_ptr<RecordGridSource> menuSource_;
    kit::Json frostMoneyArr_ = kit::Json::array();
    std::shared_ptr<kit::CollectionView> myCollectionView_;
    std::shared_ptr<UserCenterProfile> profile_;
    bool isRequestInfo_ = false;
    bool isRequestFreeze_ = false;
    kit::Observation getUserInfoObservation_;
};
