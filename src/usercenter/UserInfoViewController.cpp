/*
 * Builds the signed-in user's profile page: buildContent lays out a scroll view of fixed rows, and
 * two of those rows respond to taps. A new avatar goes from pictureChosen to uploadHeadImage and
 * then to uploadArrived. sending_ is opened before each upload and closed when the answer comes
 * back. Every failure shows a toast, and a failed or refused upload also puts the stored avatar
 * back. viewWillAppear reloads the nickname from UserProfile, so a name changed in the editor
 * shows on return.
 */
#include "usercenter/UserInfoViewController.h"

#include "usercenter/EditNameViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "session/UserProfile.h"
#include "ui/MessageDialog.h"
#include "ui/PhotoSourceChoice.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"
#include "ui/YJAlertView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/render/Imaging.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"

namespace {

// Used both when the page is built and when the avatar is put back after a failed upload.
constexpr const char* kPlaceholderHead = "userhead";
constexpr const char* kUploadFailed = "更新头像失败";

}  // namespace

UserInfoViewController::UserInfoViewController()
    : HeaderedViewController({.title = "个人资料", .background = Palette::accountBackground()}) {
    // The bottom bar is hidden whenever this screen is pushed.
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<UserInfoViewController> UserInfoViewController::create() {
    return std::make_shared<UserInfoViewController>();
}

void UserInfoViewController::buildContent() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width;
    // The content is one point taller than the frame. For example, on a 667-point screen the frame
    // is 603 and the content is 604, so the page can move slightly.
    mainScrollView_ = kit::ScrollView::create({0, ScreenHeader::height, width, screen.height - 64});
    mainScrollView_->setContentSize({width, screen.height - 63});
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(mainScrollView_);
    // Weak handle, so the tap recognizers and callbacks below do not keep the screen alive.
    auto self = weakAs<UserInfoViewController>();

    // Row tops are laid out by hand: each top is the previous top plus its height (0+70, then +50
    // each). Changing a height means moving every row below it.
    auto avatarRow = addRow(0, 70, "头像", 20);
    avatarRow->setIdentifier("avatarRow");
    // A 60-point square with corner radius 30 and clipping draws as a circle. Its right edge,
    // width - 30, leaves room for the arrow at width - 27.
    headImageView_ = kit::ImageView::create({width - 90, 5, 60, 60});
    headImageView_->setCornerRadius(30);
    headImageView_->setClipsToBounds(true);
    headImageView_->setImageURL(UserProfile::headImage(), kPlaceholderHead);
    avatarRow->addSubview(headImageView_);
    avatarRow->addSubview(kit::ImageView::create({width - 27, 25, 12, 19}, "qianjin"));
    avatarRow->addTapRecognizer(kit::weakAction(self, &UserInfoViewController::changeHeadImageClick));

    // The ID and account rows get no tap recognizer. Their 200-point labels at width - 215 end 15
    // points from the edge.
    addValueLabel(*addRow(70, 50, " ID", 10), width - 215, SignedInUser::useridText());
    addValueLabel(*addRow(120, 50, "账号", 10), width - 215, UserProfile::account());

    auto nickNameRow = addRow(170, 50, "昵称", 10);
    nickNameRow->setIdentifier("nickNameRow");
    // Shifted 20 points further left than the plain rows, so the label ends at width - 35, clear
    // of the arrow at width - 27.
    nickNameLabel_ = addValueLabel(*nickNameRow, width - 235, UserProfile::nickName());
    nickNameRow->addSubview(kit::ImageView::create({width - 27, 15, 12, 19}, "qianjin"));
    nickNameRow->addTapRecognizer(kit::weakAction(self, &UserInfoViewController::editNickNameClick));
    sending_.addTo(view());
}

// A white row of the page with its caption and a rule along its bottom edge.
std::shared_ptr<kit::View> UserInfoViewController::addRow(double top, double height, const char* caption,
                                                          double captionY) {
    // Builds a full-width white row with its caption at x 15 and a one-point rule on its last
    // line. It attaches the row to mainScrollView_, so buildContent must create the scroll view
    // before calling this.
    const double width = kit::Screen::main().width();
    auto row = kit::View::create({0, top, width, height});
    row->setBackgroundColor(kit::Color::white());
    auto label = kit::Label::create({15, captionY, 100, 30}, caption);
    label->setFont(kit::Font::system(15));
    row->addSubview(label);
    auto rule = kit::View::create({15, height - 1, width - 15, 1});
    rule->setBackgroundColor(kit::Color::black(0.1));
    row->addSubview(rule);
    mainScrollView_->addSubview(row);
    return row;
}

std::shared_ptr<kit::Label> UserInfoViewController::addValueLabel(kit::View& row, double x, std::string text) {
    // The label is placed 10 points down and is 30 points tall, which centres it in the 50-point
    // rows it is used on.
    auto label = styledLabel({x, 10, 200, 30}, kit::Font::system(15), kit::Color::black(0.8), std::move(text));
    label->setTextAlignment(kit::TextAlignment::Right);
    row.addSubview(label);
    return label;
}

void UserInfoViewController::viewWillAppear(bool) { nickNameLabel_->setText(UserProfile::nickName()); }

void UserInfoViewController::editNickNameClick() {
    // Does nothing when the screen is not inside a navigation stack.
    if (auto stack = navigationController()) stack->pushViewController(EditNameViewController::create(), true);
}

void UserInfoViewController::changeHeadImageClick() {
    // shared_from_this requires that the screen is owned by a shared_ptr, as create ensures. The
    // weak callback means a pick made after the screen closes is dropped.
    PhotoSourceChoice::show(shared_from_this(),
                            kit::weakAction(weakAs<UserInfoViewController>(), &UserInfoViewController::pictureChosen));
}

void UserInfoViewController::pictureChosen(std::shared_ptr<kit::Picture> picture) {
    const auto file = kit::Paths::documentsDirectory() / avatarFileName;
    // The picture is stretched to 120 by 120 whatever its shape. With no picture, the preset error
    // text "no picture" is what gets logged.
    const auto reduced = picture ? kit::Imaging::redrawStretched(*picture, {avatarSide, avatarSide}) : nullptr;
    std::string error = "no picture";
    // Returns before the image view or the upload is touched, so the old avatar stays both on
    // screen and on the server.
    if (!reduced || !kit::Imaging::writePNG(*reduced, file, &error)) {
        kit::log("UserInfo: the avatar was not stored: {}", error);
        return showToast(kUploadFailed);
    }
    // The local file is shown before the server answers. uploadArrived puts the stored avatar back
    // if the upload does not go through.
    headImageView_->setImageFile(file.string());
    uploadHeadImage(avatarFileName);
}

void UserInfoViewController::uploadHeadImage(const std::string& fileName) {
    // Returns without sending when sending_.begin() refuses.
    if (!sending_.begin()) return;
    SignedRequest::send(endpoints::USER_BASIC_AVATAR,
                        {.values = {{"u_id", SignedInUser::useridText()}}, .pictures = {fileName, "", ""}},
                        kit::weakAction(weakAs<UserInfoViewController>(), &UserInfoViewController::uploadArrived));
}

void UserInfoViewController::uploadArrived(const Answer& answer) {
    // The guard is closed before anything else, so every path below leaves it free for the next
    // upload.
    sending_.end();
    if (answer.failed()) return uploadNotTaken(kUploadFailed);
    const kit::Json& json = *answer.json();
    if (!json.is_object()) return uploadNotTaken("更新头像失败！");
    // On success the server's message is shown and the new picture stays. Every other path puts
    // the stored avatar back.
    if (MessageDialog::isSuccess(json)) return showToast(MessageDialog::messageOf(json));
    uploadNotTaken(MessageDialog::messageOf(json));
}

void UserInfoViewController::uploadNotTaken(const std::string& message) {
    showToast(message);
    // Reloads the avatar from the stored profile URL.
    headImageView_->setImageURL(UserProfile::headImage(), kPlaceholderHead);
}

void UserInfoViewController::showToast(const std::string& message) { view()->addSubview(YJAlertView::create(message)); }
