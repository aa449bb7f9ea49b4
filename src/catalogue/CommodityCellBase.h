#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "ui/HiProgressView.h"

#include <memory>

// What every product cell shows: picture, title, total and open shares, progress and a cart
// button. Each cell lays these out in its own way and writes its own share texts.
class CommodityCellBase : public kit::CollectionViewCell {
public:
    const std::shared_ptr<kit::ImageView>& commodityImage() const { return commodityImage_; }
    const std::shared_ptr<kit::Button>& buyButton() const { return buyButton_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<kit::Label>& surplusLabel() const { return surplusLabel_; }
    const std::shared_ptr<HiProgressView>& progressView() const { return progressView_; }

protected:
    CommodityCellBase(const char* identifier, kit::Rect frame);

    // Picture, title and progress of a record; the share texts are left to the cell.
    void showCommodity(const kit::Json& record, bool reducedMode);

    std::shared_ptr<kit::ImageView> commodityImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<kit::Label> surplusLabel_;
    std::shared_ptr<HiProgressView> progressView_;
    std::shared_ptr<kit::Button> buyButton_;
};
