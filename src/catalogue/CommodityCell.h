#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/CollectionViewCell.h"
#include "ui/HiProgressView.h"

#include <memory>

// A product of the home screen's hot grid: picture, title, total and open shares, progress and
// a cart button. Cells at least a third of the screen wide use the wide layout.
class CommodityCell : public kit::CollectionViewCell {
public:
    static constexpr const char* identifier = "kcellIdentifier";

    explicit CommodityCell(kit::Rect frame);
    static std::shared_ptr<CommodityCell> create(kit::Rect frame);
    std::string_view kind() const override { return "CommodityCell"; }

    void setCommodityInfo(const kit::Json& record, bool reducedMode);

    const std::shared_ptr<kit::ImageView>& commodityImage() const { return commodityImage_; }
    const std::shared_ptr<kit::Button>& buyButton() const { return buyButton_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<kit::Label>& surplusLabel() const { return surplusLabel_; }
    const std::shared_ptr<HiProgressView>& progressView() const { return progressView_; }

private:
    void initDetailsView();

    std::shared_ptr<kit::ImageView> commodityImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<kit::Label> surplusLabel_;
    std::shared_ptr<HiProgressView> progressView_;
    std::shared_ptr<kit::Button> buyButton_;
};
