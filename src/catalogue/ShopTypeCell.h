#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>
#include <string>

// A row of the all-products category list: the category's name, red while it is selected.
class ShopTypeCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "shopTypeCellIdentifier";

    explicit ShopTypeCell(kit::Rect frame = {0, 0, 80, 50});
    std::string_view kind() const override { return "ShopTypeCell"; }

    void setShopTypeTitle(std::string title, bool isSelect);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
};
