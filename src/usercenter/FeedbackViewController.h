#pragma once

#include "ui/TextPhotosViewController.h"

#include <memory>
#include <string>

// Sends the signed-in user's feedback: a text and up to three photos. Hides the tab bar when
// pushed.
class FeedbackViewController : public TextPhotosViewController {
public:
    static constexpr const char* photoFileStem = "feedbackImage_";

    FeedbackViewController();
    // `titleStr` is kept for the opener's sake; the bar always reads "意见反馈".
    static std::shared_ptr<FeedbackViewController> create(std::string titleStr = "");

    const std::string& titleStr() const { return titleStr_; }

protected:
    RequestValues requestValues(const std::string& text) const override;

private:
    std::string titleStr_;
};
