#include "usercenter/LuckyBaskViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"
#include "ui/Watermark.h"
#include "usercenter/UserCenterNotifications.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Utf8.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters a post may not hold: the server reads its text from the address.
constexpr const char* kForbidden = "&+'";
constexpr const char* kFailed = "发布晒单失败，请稍后重试";

std::shared_ptr<kit::Label> hintLabel(kit::Rect frame, const char* text) {
    auto label = kit::Label::create(frame, text);
    label->setFont(kit::Font::system(13));
    label->setTextColor(kit::Color::lightGray());
    return label;
}

}  // namespace

std::shared_ptr<LuckyBaskViewController> LuckyBaskViewController::create(kit::Json luckyInfoDict) {
    auto screen = std::make_shared<LuckyBaskViewController>();
    screen->luckyInfoDict_ = luckyInfoDict.is_object() ? std::move(luckyInfoDict) : kit::Json::object();
    return screen;
}

void LuckyBaskViewController::viewDidLoad() {
    initNav();
    initUI();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
}

void LuckyBaskViewController::initNav() {
    view()->setBackgroundColor(Palette::postsBackground());
    auto header = ScreenHeader::create("晒单");
    header->backButton()->onTap =
        kit::weakAction(weakAs<LuckyBaskViewController>(), &LuckyBaskViewController::leftItemClick);
    view()->addSubview(header);
}

void LuckyBaskViewController::initUI() {
    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width;
    auto self = weakAs<LuckyBaskViewController>();

    auto box = kit::View::create({10, 80, width - 20, 100});
    box->setBackgroundColor(kit::Color::white());
    luckyBaskText_ = kit::TextView::create({2, 5, width - 24, 90});
    luckyBaskText_->setIdentifier("luckyBaskText");
    luckyBaskText_->onEditingChanged = kit::weakAction(self, &LuckyBaskViewController::textViewDidChange);
    luckyBaskLabel_ = hintLabel({6, 5, 250, 20}, "有什么想说的...");
    luckyBaskText_->addSubview(luckyBaskLabel_);
    box->addSubview(luckyBaskText_);
    view()->addSubview(box);
    view()->addSubview(hintLabel({10, 180, 250, 20}, "(至少上传一张照片)"));

    photoSlots_ = PhotoSlots::create(205, photoFileStem, self);
    photoSlots_->preparePicture = &LuckyBaskViewController::addImage;
    view()->addSubview(photoSlots_);

    const double buttonHeight = (width - 40) * 35 / 240;
    baskButton_ = kit::Button::create({20, screen.height - buttonHeight - 30, width - 40, buttonHeight}, "确定");
    baskButton_->setCornerRadius(5);
    baskButton_->setClipsToBounds(true);
    baskButton_->setBackgroundImage("jixubtn");
    baskButton_->setBackgroundImage("jixubtn_s", kit::Button::State::Highlighted);
    baskButton_->setTitleFont(kit::Font::bold(17));
    baskButton_->setTitleColor(kit::Color::white());
    baskButton_->setIdentifier("submitBask");
    baskButton_->onTap = kit::weakAction(self, &LuckyBaskViewController::baskButtonClick);
    view()->addSubview(baskButton_);

    view()->addTapRecognizer(kit::weakAction(view()->weakAs<kit::View>(), &kit::View::endEditing));
}

void LuckyBaskViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
}

void LuckyBaskViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

void LuckyBaskViewController::textViewDidChange() { luckyBaskLabel_->setHidden(!luckyBaskText_->text().empty()); }

std::shared_ptr<kit::Picture> LuckyBaskViewController::addImage(const std::shared_ptr<kit::Picture>& image) {
    return image ? Watermark::stamped(*image, Watermark::centreBand(image->size())) : nullptr;
}

void LuckyBaskViewController::baskButtonClick() {
    // A post that went through is never sent again, even when its dialog could not be shown.
    if (isPosted_) return leftItemClick();
    const std::string text = luckyBaskText_->text();
    if (text.empty()) return MessageDialog::show("请填写你想说的话");
    if (kit::utf8::utf16Length(text) > maxTextLength) return MessageDialog::show("输入的内容不得大于150个字！");
    if (photoSlots_->selectIndex() == 1) return MessageDialog::show("请至少上传一张图片");
    if (text.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("晒单文字不能含有特殊符号");
    if (isRequest_) return;
    isRequest_ = true;
    view()->setUserInteractionEnabled(false);
    uploadFirstImage(photoSlots_->uploadFileNames());
}

void LuckyBaskViewController::uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames) {
    myIndicatorView_->startAnimating();
    SignedRequest::send(endpoints::USER_BASKSINGLE_ADD,
                        {.values = {{"pn_id", kit::displayText(luckyInfoDict_, "pn_id")},
                                    {"p_id", kit::displayText(luckyInfoDict_, "p_id")},
                                    {"u_id", SignedInUser::useridText()},
                                    {"text", luckyBaskText_->text()}},
                         .pictures = fileNames},
                        kit::weakAction(weakAs<LuckyBaskViewController>(), &LuckyBaskViewController::baskArrived));
}

void LuckyBaskViewController::endRequest() {
    myIndicatorView_->stopAnimating();
    isRequest_ = false;
    view()->setUserInteractionEnabled(true);
}

void LuckyBaskViewController::baskArrived(const Answer& answer) {
    endRequest();
    if (answer.failed()) return MessageDialog::show(kFailed);
    if (MessageDialog::isSuccess(*answer.json())) {
        isPosted_ = true;
        kit::NotificationCenter::defaultCenter().post(UserCenterNotifications::refreshLuckyRecord);
    }
    MessageDialog::showAnswer(
        *answer.json(), std::string(kFailed) + "！",
        kit::weakAction(weakAs<LuckyBaskViewController>(), &LuckyBaskViewController::leftItemClick));
}
