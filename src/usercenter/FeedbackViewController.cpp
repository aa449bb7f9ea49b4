#include "usercenter/FeedbackViewController.h"

#include "net/SignedRequest.h"
#include "session/SignedInUser.h"
#include "ui/MessageDialog.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Utf8.h"
#include "kit/ui/WeakAction.h"

namespace {

// Characters a feedback text may not hold (spaces, "%" and line breaks are fine).
constexpr const char* kForbidden = "&+'";

std::shared_ptr<kit::Label> hintLabel(kit::Rect frame, const char* text) {
    auto label = kit::Label::create(frame, text);
    label->setFont(kit::Font::system(13));
    label->setTextColor(kit::Color::lightGray());
    return label;
}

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
    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width;
    auto self = weakAs<FeedbackViewController>();

    auto box = kit::View::create({10, 80, width - 20, 100});
    box->setBackgroundColor(kit::Color::white());
    feedbackText_ = kit::TextView::create({2, 5, width - 24, 90});
    feedbackText_->setIdentifier("feedbackText");
    feedbackText_->onEditingChanged = kit::weakAction(self, &FeedbackViewController::textViewDidChange);
    feedbackLabel_ = hintLabel({6, 5, 250, 20}, "吐槽一下...");
    feedbackText_->addSubview(feedbackLabel_);
    box->addSubview(feedbackText_);
    view()->addSubview(box);
    view()->addSubview(hintLabel({10, 180, 250, 20}, "(图片最多上传3张，也可以不传图片)"));

    photoSlots_ = PhotoSlots::create(205, photoFileStem, self);
    view()->addSubview(photoSlots_);

    const double buttonHeight = (width - 40) * 35 / 240;
    submitButton_ = kit::Button::create({20, screen.height - buttonHeight - 30, width - 40, buttonHeight}, "确定");
    submitButton_->setCornerRadius(5);
    submitButton_->setClipsToBounds(true);
    submitButton_->setBackgroundImage("jixubtn");
    submitButton_->setBackgroundImage("jixubtn_s", kit::Button::State::Highlighted);
    submitButton_->setTitleFont(kit::Font::bold(17));
    submitButton_->setTitleColor(kit::Color::white());
    submitButton_->setIdentifier("submitFeedback");
    submitButton_->onTap = kit::weakAction(self, &FeedbackViewController::submitFeedbackClick);
    view()->addSubview(submitButton_);

    view()->addTapRecognizer(kit::weakAction(view()->weakAs<kit::View>(), &kit::View::endEditing));
}

void FeedbackViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true);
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

void FeedbackViewController::textViewDidChange() { feedbackLabel_->setHidden(!feedbackText_->text().empty()); }

void FeedbackViewController::submitFeedbackClick() {
    const std::string text = feedbackText_->text();
    if (text.empty()) return MessageDialog::show("请填写你想反馈的内容");
    if (kit::utf8::utf16Length(text) > maxTextLength) return MessageDialog::show("输入的内容不得大于150个字！");
    if (text.find_first_of(kForbidden) != std::string::npos) return MessageDialog::show("反馈信息不能含有特殊符号");
    if (isRequest_) return;
    isRequest_ = true;
    view()->setUserInteractionEnabled(false);
    uploadFirstImage(photoSlots_->uploadFileNames());
}

void FeedbackViewController::uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames) {
    myIndicatorView_->startAnimating();
    SignedRequest::send(
        endpoints::MESSAGE,
        {.values = {{"u_id", SignedInUser::useridText()}, {"text", feedbackText_->text()}}, .pictures = fileNames},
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
