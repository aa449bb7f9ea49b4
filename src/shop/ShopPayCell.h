#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// One order line on the payment screen: the product's title and its shares.
class ShopPayCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "ShopPayCellIdentifier";

    explicit ShopPayCell(kit::Rect frame);
    void setShopPayCellInfo(const kit::Json& line);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& joinNumLabel() const { return joinNumLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> joinNumLabel_;
};
