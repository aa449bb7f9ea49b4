#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

#include <memory>

// One row of the user centre's menu: the item's icon, its title and an arrow.
class UserItemCell : public kit::CollectionViewCell {
public:
    static constexpr const char* identifier = "UserItemCellIdentifier";

    explicit UserItemCell(kit::Rect frame);
    static std::shared_ptr<UserItemCell> create(kit::Rect frame);

    std::string_view kind() const override { return "UserItemCell"; }

    // Shows a menu item: its icon ("item_" + type) and its title.
    void setItemInfo(const kit::Json& item);

    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    void initDetailsView();

    std::shared_ptr<kit::ImageView> iconView_;
    std::shared_ptr<kit::Label> titleLabel_;
};
