#pragma once

#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

#include <memory>

// One full-screen page of the first-launch guide: a picture filling the page.
class ItemsView : public kit::View {
public:
    explicit ItemsView(kit::Rect frame);
    static std::shared_ptr<ItemsView> create(kit::Rect frame);

    int index = 0;
    const std::shared_ptr<kit::ImageView>& bgImageView() const { return bgImageView_; }

private:
    std::shared_ptr<kit::ImageView> bgImageView_;
};
