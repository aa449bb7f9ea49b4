#pragma once

#include <memory>
#include <string>

#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ListCell.h"

namespace kit {

// One row of a table. Screens add their views to contentView(); plain rows use the text
// label, detail label and image view, which exist once asked for.
class TableViewCell : public ListCell {
public:
    enum class SelectionStyle { None, Default };
    enum class Accessory { None, DisclosureIndicator, Checkmark };

    explicit TableViewCell(std::string reuseIdentifier = {}, Rect frame = {0, 0, 320, 44});
    static std::shared_ptr<TableViewCell> create(std::string reuseIdentifier = {}, Rect frame = {0, 0, 320, 44});

    std::string_view kind() const override { return "TableViewCell"; }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();
    const std::shared_ptr<ImageView>& imageView();

    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    Accessory accessory() const { return accessory_; }
    void setAccessory(Accessory accessory);

    void layoutSubviews() override;

private:
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    Accessory accessory_ = Accessory::None;
};

}  // namespace kit
