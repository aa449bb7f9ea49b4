/*
 * A grey banner view with a small grey label centred over its frame, keeping the ad unit
 * identifier it is created with; nothing here requests or shows an ad.
 */
#include "kit/services/AdsBanner.h"

namespace kit {

AdsBanner::AdsBanner(Rect frame) : View(frame) {
    setBackgroundColor(Color::rgb(230, 230, 230));
    // The label takes the frame's size at creation and is not resized here.
    placeholder_ = Label::create({0, 0, frame.width, frame.height}, "广告");
    placeholder_->setFont(Font::system(12));
    placeholder_->setTextColor(Color::rgb(150, 150, 150));
    placeholder_->setTextAlignment(TextAlignment::Center);
    addSubview(placeholder_);
}

std::shared_ptr<AdsBanner> AdsBanner::create(Rect frame, std::string adUnitID) {
    auto banner = std::make_shared<AdsBanner>(frame);
    banner->setAdUnitID(std::move(adUnitID));
    return banner;
}

void AdsBanner::setAdUnitID(std::string identifier) { adUnitID_ = std::move(identifier); }

}  // namespace kit
