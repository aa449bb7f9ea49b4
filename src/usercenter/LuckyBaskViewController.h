#pragma once

#include "ui/TextPhotosViewController.h"

#include "kit/foundation/Json.h"
#include "kit/render/Picture.h"

#include <memory>
#include <string>

// Publishes a winner's post about one win: a text and one to three photos, each stamped with the
// shop's mark across its middle. Once a post went through the wins list reloads and the editor
// closes; it never sends a second one.
class LuckyBaskViewController : public TextPhotosViewController {
public:
    static constexpr const char* photoFileStem = "baskImage_";

    LuckyBaskViewController();
    // `luckyInfoDict`: the win record (its `pn_id` and `p_id` name the win).
    static std::shared_ptr<LuckyBaskViewController> create(kit::Json luckyInfoDict);

    void confirmClick() override;
    // A photo with the mark drawn into the middle band, at the photo's own size.
    static std::shared_ptr<kit::Picture> addImage(const std::shared_ptr<kit::Picture>& image);

    const kit::Json& luckyInfoDict() const { return luckyInfoDict_; }
    bool isPosted() const { return isPosted_; }

protected:
    RequestValues requestValues(const std::string& text) const override;
    void accepted() override;

private:
    kit::Json luckyInfoDict_;
    bool isPosted_ = false;
};
