#pragma once

#include "kit/foundation/Json.h"
#include "kit/render/Picture.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/LoadingView.h"
#include "ui/TextPhotosForm.h"

#include <array>
#include <memory>
#include <string>

// Publishes a winner's post about one win: a text of at most 150 characters (UTF-16 units) and
// one to three photos, each stamped with the shop's mark across its middle. Once a post went
// through the wins list reloads and the editor closes; it never sends a second one.
class LuckyBaskViewController : public kit::ViewController {
public:
    static constexpr size_t maxTextLength = 150;
    static constexpr const char* photoFileStem = "baskImage_";

    // `luckyInfoDict`: the win record (its `pn_id` and `p_id` name the win).
    static std::shared_ptr<LuckyBaskViewController> create(kit::Json luckyInfoDict);

    void baskButtonClick();
    void uploadFirstImage(const std::array<std::string, PhotoSlots::slotCount>& fileNames);
    void leftItemClick();
    // A photo with the mark drawn into the middle band, at the photo's own size.
    static std::shared_ptr<kit::Picture> addImage(const std::shared_ptr<kit::Picture>& image);

    const kit::Json& luckyInfoDict() const { return luckyInfoDict_; }
    const std::shared_ptr<kit::TextView>& luckyBaskText() const { return form_.text; }
    const std::shared_ptr<kit::Label>& luckyBaskLabel() const { return form_.hint; }
    const std::shared_ptr<PhotoSlots>& photoSlots() const { return form_.photoSlots; }
    const std::shared_ptr<kit::Button>& baskButton() const { return form_.confirmButton; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return myIndicatorView_; }
    bool isRequest() const { return isRequest_; }
    bool isPosted() const { return isPosted_; }

protected:
    void viewDidLoad() override;

private:
    void initNav();
    void initUI();
    void endRequest();
    void baskArrived(const Answer& answer);

    kit::Json luckyInfoDict_;
    TextPhotosForm form_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    bool isRequest_ = false;
    bool isPosted_ = false;
};
