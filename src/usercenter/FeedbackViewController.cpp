#include "usercenter/FeedbackViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Utf8.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters a feedback text may not hold (spaces, "%" and line breaks are fine).
constexpr const char* kForbidden = "&+'";

}  // namespace

std::shared_ptr<FeedbackViewController> FeedbackViewController::create(std::string titleStr) {
    auto screen = std::make_shared<FeedbackViewController>();
    screen->titleStr_ = std::move(titleStr);
    return screen;
}

void FeedbackViewController::viewDidLoad() {
    initNav();
    initUI();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
}

void FeedbackViewController::initNav() {
    view()->setBackgroundColor(Palette::accountBackground());
    auto header = ScreenHeader::create("意见反馈");
    auto self = weakAs<FeedbackViewController>();
    header->backButton()->onTap = kit::weakAction(self, &FeedbackViewController::leftItemClick);
    view()->addSubview(header);
}

void FeedbackViewController::initUI() {
    form_ = TextPhotosForm::build(*this, {.textIdentifier = "feedbackText",
                                          .hint = "吐槽一下...",
                                          .caption = "(图片最多上传3张，也可以不传图片)",
                                          .photoFileStem = photoFileStem,
                                          .confirmIdentifier = "submitFeedback"});
    form_.confirmButton->onTap =
        kit::weakAction(weakAs<FeedbackViewController>(), &FeedbackViewController::submitFeedbackClick);
}

void FeedbackViewController::viewWillAppear(bool) {
    // Decided once, when the screen is pushed: it appears again whenever the photo picker over
    // it closes, and by then it has hidden the bar itself.
    if (appeared_) return;
    appeared_ = true;
    auto tabs = tabBarController();
    if (!tabs || tabs->isTabBarHidden()) {
        isHiddenBar_ = false;
        return;
    }
    tabs->setTabBarHidden(true, true);
    isHiddenBar_ = true;
}

void FeedbackViewController::leftItemClick() {
    view()->endEditing();
    if (auto tabs = tabBarController(); tabs && isHiddenBar_) tabs->setTabBarHidden(false, true);
    if (auto stack = navigationController()) stack->popViewController(true);
}

void FeedbackViewController::submitFeedbackClick() {
    const std::string text = form_.text->text();
    if (text.empty()) return MessageDialog::show("请填写你想反馈的内容");
    if (kit::utf8::utf16Length(text) > maxTextLength) return MessageDialog::show("输入的内容不得大于150个字！");
    if (text.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("反馈信息不能含有特殊符号");
    if (isRequest_) return;
    isRequest_ = true;
    view()->setUserInteractionEnabled(false);
    uploadFirstImage(form_.photoSlots->uploadFileNames());
}

void FeedbackViewController::uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames) {
    myIndicatorView_->startAnimating();
    SignedRequest::send(
        endpoints::MESSAGE,
        {.values = {{"u_id", SignedInUser::useridText()}, {"text", form_.text->text()}}, .pictures = fileNames},
        kit::weakAction(weakAs<FeedbackViewController>(), &FeedbackViewController::feedbackArrived));
}

void FeedbackViewController::endRequest() {
    myIndicatorView_->stopAnimating();
    isRequest_ = false;
    view()->setUserInteractionEnabled(true);
}

void FeedbackViewController::feedbackArrived(const Answer& answer) {
    endRequest();
    if (answer.failed()) return MessageDialog::show("反馈信息提交失败，请稍后重试");
    MessageDialog::showAnswer(
        *answer.json(), "反馈信息提交失败，请稍后重试！",
        kit::weakAction(weakAs<FeedbackViewController>(), &FeedbackViewController::leftItemClick));
}
