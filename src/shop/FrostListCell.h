#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// One frozen amount: the product's picture and title, the amount and when it unfreezes.
class FrostListCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "FrostListCellIdentifier";
    static constexpr double height = 90;

    FrostListCell();
    void setFrostListCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<kit::ImageView> commodityImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> moneyLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
};
