#pragma once

#include "kit/foundation/Json.h"
#include "kit/render/Picture.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ScrollView.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>

// The signed-in user's profile: avatar, user id, account and nickname. A new avatar is picked
// from the photo library, reduced to 120 x 120, written as "ImageLow.png" and uploaded at once;
// the nickname row opens the nickname editor.
class UserInfoViewController : public HeaderedViewController {
public:
    static constexpr const char* avatarFileName = "ImageLow.png";
    static constexpr double avatarSide = 120;

    UserInfoViewController();
    static std::shared_ptr<UserInfoViewController> create();

    void changeHeadImageClick();
    void editNickNameClick();
    // Stores a picked picture as the avatar file, shows it and uploads it.
    void pictureChosen(std::shared_ptr<kit::Picture> picture);
    void uploadHeadImage(const std::string& fileName);

    const std::shared_ptr<kit::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nickNameLabel() const { return nickNameLabel_; }
    const SendingGuard& sending() const { return sending_; }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<kit::View> addRow(double top, double height, const char* caption, double captionY);
    std::shared_ptr<kit::Label> addValueLabel(kit::View& row, double x, std::string text);
    void uploadArrived(const Answer& answer);
    // A toast, then the stored avatar again: the picture was not taken by the server.
    void uploadNotTaken(const std::string& message);
    void showToast(const std::string& message);

    std::shared_ptr<kit::ScrollView> mainScrollView_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nickNameLabel_;
    SendingGuard sending_;
};
