#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

#include <memory>

// The bar that shows how much of a period's shares are sold: an empty track with a fill that
// covers the left part up to the progress (0 to 1).
class HiProgressView : public kit::View {
public:
    explicit HiProgressView(kit::Rect frame);
    static std::shared_ptr<HiProgressView> create(kit::Rect frame, float progress);

    void setProgress(float progress);

    const std::shared_ptr<kit::ImageView>& trackView() const { return trackView_; }
    const std::shared_ptr<kit::ImageView>& progressView() const { return progressView_; }

private:
    std::shared_ptr<kit::ImageView> trackView_;
    std::shared_ptr<kit::View> fillContainer_;
    std::shared_ptr<kit::ImageView> progressView_;
};
