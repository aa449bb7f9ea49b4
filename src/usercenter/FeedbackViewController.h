#pragma once

#include "ui/TextPhotosViewController.h"

#include <memory>
#include <string>

// Sends the signed-in user's feedback: a text and up to three photos. The tab bar, when this
// screen hid it, comes back as the screen closes.
class FeedbackViewController : public TextPhotosViewController {
public:
    static constexpr const char* photoFileStem = "feedbackImage_";

    FeedbackViewController();
    // `titleStr` is kept for the opener's sake; the bar always reads "意见反馈".
    static std::shared_ptr<FeedbackViewController> create(std::string titleStr = "");

    void leftItemClick() override;

    const std::string& titleStr() const { return titleStr_; }
    bool isHiddenBar() const { return isHiddenBar_; }

protected:
    void viewWillAppear(bool animated) override;
    RequestValues requestValues(const std::string& text) const override;

private:
    std::string titleStr_;
    bool isHiddenBar_ = false;
    bool appeared_ = false;
};
