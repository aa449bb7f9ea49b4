/*
 * Configures TextPhotosViewController for sending feedback. The constructor supplies the wording,
 * the endpoint and the error texts. requestValues adds the user id to each submission's text.
 * noPhotoMessage is null, unlike in the bask editor, and create stores titleStr without showing
 * it.
 */
#include "usercenter/FeedbackViewController.h"

#include "session/SignedInUser.h"
#include "ui/Style.h"

FeedbackViewController::FeedbackViewController()
    : TextPhotosViewController("意见反馈", Palette::accountBackground(),
                               {.wording = {.textIdentifier = "feedbackText",
                                            .hint = "吐槽一下...",
                                            .caption = "(图片最多上传3张，也可以不传图片)",
                                            .photoFileStem = photoFileStem,
                                            .confirmIdentifier = "submitFeedback"},
                                .endpoint = &endpoints::MESSAGE,
                                .emptyTextMessage = "请填写你想反馈的内容",
                                .noPhotoMessage = nullptr,
                                .forbiddenTextMessage = "反馈信息不能含有特殊符号",
                                .failedMessage = "反馈信息提交失败，请稍后重试"}) {
    // The tab bar is hidden for as long as the screen is pushed.
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<FeedbackViewController> FeedbackViewController::create(std::string titleStr) {
    auto screen = std::make_shared<FeedbackViewController>();
    screen->titleStr_ = std::move(titleStr);
    return screen;
}

RequestValues FeedbackViewController::requestValues(const std::string& text) const {
    // The user id is read when the request is built, so it is always the user signed in at send
    // time.
    return {{"u_id", SignedInUser::useridText()}, {"text", text}};
}
