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
#include "kit/ui/TabBarController.h"
#include "kit/ui/Utf8.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters a post may not hold: the server reads its text from the address.
constexpr const char* kForbidden = "&+'";
constexpr const char* kFailed = "发布晒单失败，请稍后重试";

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
    form_ = TextPhotosForm::build(*this, {.textIdentifier = "luckyBaskText",
                                          .hint = "有什么想说的...",
                                          .caption = "(至少上传一张照片)",
                                          .photoFileStem = photoFileStem,
                                          .confirmIdentifier = "submitBask"});
    form_.photoSlots->preparePicture = &LuckyBaskViewController::addImage;
    form_.confirmButton->onTap =
        kit::weakAction(weakAs<LuckyBaskViewController>(), &LuckyBaskViewController::baskButtonClick);
}

void LuckyBaskViewController::leftItemClick() {
    view()->endEditing();
    if (auto stack = navigationController()) stack->popViewController(true);
}

std::shared_ptr<kit::Picture> LuckyBaskViewController::addImage(const std::shared_ptr<kit::Picture>& image) {
    return image ? Watermark::stamped(*image, Watermark::centreBand(image->size())) : nullptr;
}

void LuckyBaskViewController::baskButtonClick() {
    // A post that went through is never sent again, even when its dialog could not be shown.
    if (isPosted_) return leftItemClick();
    const std::string text = form_.text->text();
    if (text.empty()) return MessageDialog::show("请填写你想说的话");
    if (kit::utf8::utf16Length(text) > maxTextLength) return MessageDialog::show("输入的内容不得大于150个字！");
    if (form_.photoSlots->selectIndex() == 1) return MessageDialog::show("请至少上传一张图片");
    if (text.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("晒单文字不能含有特殊符号");
    if (isRequest_) return;
    isRequest_ = true;
    view()->setUserInteractionEnabled(false);
    uploadFirstImage(form_.photoSlots->uploadFileNames());
}

void LuckyBaskViewController::uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames) {
    myIndicatorView_->startAnimating();
    SignedRequest::send(endpoints::USER_BASKSINGLE_ADD,
                        {.values = {{"pn_id", kit::displayText(luckyInfoDict_, "pn_id")},
                                    {"p_id", kit::displayText(luckyInfoDict_, "p_id")},
                                    {"u_id", SignedInUser::useridText()},
                                    {"text", form_.text->text()}},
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
