/*
 * Declares the payment-type row, with accessors that give its holder the choice button and the
 * type picture.
 */
#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableViewCell.h"

#include <memory>
#include <string>

// One payment type: its choice mark and the picture named by the type.
class PayWayCell : public kit::TableViewCell {
public:
    // The reuse identifier handed to the base table cell when the row is built.
    static constexpr const char* identifier = "PayWayCellIdentifier";

    explicit PayWayCell(kit::Rect frame);
    // row and selectIndex are only compared for equality, and cellType names both the picture and
    // the identifier set on the row.
    void setShopPayCellInfo(int row, int selectIndex, const std::string& cellType);

    const std::shared_ptr<kit::ImageView>& payWallImage() const { return payWallImage_; }
    const std::shared_ptr<kit::Button>& selectWallButton() const { return selectWallButton_; }

private:
    std::shared_ptr<kit::ImageView> payWallImage_;
    std::shared_ptr<kit::Button> selectWallButton_;
};
