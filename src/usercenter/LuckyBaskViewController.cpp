/*
 * Configures TextPhotosViewController to publish a post about one win. Each picked photo goes
 * through addImage as preparePicture. requestValues names the win from the record given to create.
 * accepted marks the screen as posted and broadcasts refreshLuckyRecord so the wins list reloads.
 * confirmClick checks isPosted_ before handing a submission to the base class.
 */
#include "usercenter/LuckyBaskViewController.h"

#include "session/SignedInUser.h"
#include "ui/Style.h"
#include "ui/Watermark.h"
#include "usercenter/UserCenterNotifications.h"

#include "kit/foundation/NotificationCenter.h"

LuckyBaskViewController::LuckyBaskViewController()
    : TextPhotosViewController("晒单", Palette::postsBackground(),
                               {.wording = {.textIdentifier = "luckyBaskText",
                                            .hint = "有什么想说的...",
                                            .caption = "(至少上传一张照片)",
                                            .photoFileStem = photoFileStem,
                                            .confirmIdentifier = "submitBask"},
                                .endpoint = &endpoints::USER_BASKSINGLE_ADD,
                                .emptyTextMessage = "请填写你想说的话",
                                .noPhotoMessage = "请至少上传一张图片",
                                .forbiddenTextMessage = "晒单文字不能含有特殊符号",
                                .failedMessage = "发布晒单失败，请稍后重试",
                                .preparePicture = &LuckyBaskViewController::addImage}) {}

std::shared_ptr<LuckyBaskViewController> LuckyBaskViewController::create(kit::Json luckyInfoDict) {
    auto screen = std::make_shared<LuckyBaskViewController>();
    // A non-object record is replaced by an empty object, so requestValues always reads its ids
    // from an object.
    screen->luckyInfoDict_ = luckyInfoDict.is_object() ? std::move(luckyInfoDict) : kit::Json::object();
    return screen;
}

std::shared_ptr<kit::Picture> LuckyBaskViewController::addImage(const std::shared_ptr<kit::Picture>& image) {
    // A null picture yields null. Otherwise the mark's band is sized from the picture's own size.
    return image ? Watermark::stamped(*image, Watermark::centreBand(image->size())) : nullptr;
}

void LuckyBaskViewController::confirmClick() {
    // A post that went through is never sent again, even when its dialog could not be shown.
    if (isPosted_) return leftItemClick();
    // The base class runs the text and photo checks and the submission.
    TextPhotosViewController::confirmClick();
}

RequestValues LuckyBaskViewController::requestValues(const std::string& text) const {
    return {{"pn_id", kit::displayText(luckyInfoDict_, "pn_id")},
            {"p_id", kit::displayText(luckyInfoDict_, "p_id")},
            {"u_id", SignedInUser::useridText()},
            {"text", text}};
}

void LuckyBaskViewController::accepted() {
    // The flag is set before the broadcast, so a second tap on confirm closes the editor whatever
    // the broadcast triggers.
    isPosted_ = true;
    // LuckyViewController observes this name and reloads its first page.
    kit::NotificationCenter::defaultCenter().post(UserCenterNotifications::refreshLuckyRecord);
}
