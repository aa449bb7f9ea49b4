#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/LoadingView.h"
#include "ui/TextPhotosForm.h"

#include <array>
#include <memory>
#include <string>

// Sends the signed-in user's feedback: a text of at most 150 characters (UTF-16 units) and up to
// three photos, in one request.
class FeedbackViewController : public kit::ViewController {
public:
    static constexpr size_t maxTextLength = 150;
    static constexpr const char* photoFileStem = "feedbackImage_";

    // `titleStr` is kept for the opener's sake; the bar always reads "意见反馈".
    static std::shared_ptr<FeedbackViewController> create(std::string titleStr = "");

    void submitFeedbackClick();
    void uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames);
    void leftItemClick();

    const std::string& titleStr() const { return titleStr_; }
    const std::shared_ptr<kit::TextView>& feedbackText() const { return form_.text; }
    const std::shared_ptr<kit::Label>& feedbackLabel() const { return form_.hint; }
    const std::shared_ptr<PhotoSlots>& photoSlots() const { return form_.photoSlots; }
    const std::shared_ptr<kit::Button>& submitButton() const { return form_.confirmButton; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return myIndicatorView_; }
    bool isRequest() const { return isRequest_; }
    bool isHiddenBar() const { return isHiddenBar_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initNav();
    void initUI();
    void endRequest();
    void feedbackArrived(const Answer& answer);

    std::string titleStr_;
    TextPhotosForm form_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    bool isRequest_ = false;
    bool isHiddenBar_ = false;
    bool appeared_ = false;
};
