#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Picker.h"
#include "kit/ui/View.h"
#include "ui/AreaColumns.h"
#include "ui/AreaObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A full-screen overlay with a four-column picker (region, province, city, area) over the
// region list "AreaPlist.plist". Confirming hands the chosen location to the block once, then
// the picker leaves; cancelling leaves without calling it.
class AddressChoicePickerView : public kit::View {
public:
    static constexpr double panelHeight = 250;
    static constexpr double animationDuration = 0.3;

    using Block = std::function<void(AddressChoicePickerView& picker, kit::Button& button, const AreaObject& locate)>;

    explicit AddressChoicePickerView(kit::Json regions);
    // Starts at the location named in `selection` (region, province, city, area), when it has
    // more than one name.
    static std::shared_ptr<AddressChoicePickerView> create(const std::vector<std::string>& selection);
    // The region list shipped with the application; null when it cannot be read.
    static kit::Json regionList();

    void setBlock(Block block) { block_ = std::move(block); }
    // Over the key window's first subview, the panel rising from the bottom.
    void show();
    void hide();
    void finishBtnPress(kit::Button& button);
    void dissmissBtnPress();

    const AreaObject& locate() const { return columns_.locate(); }
    const std::shared_ptr<kit::Picker>& pickView() const { return pickView_; }
    const std::shared_ptr<kit::View>& contentView() const { return contentView_; }

private:
    AreaColumns columns_;
    Block block_;
    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::Picker> pickView_;

    void build();
    void reloadColumns();
    void setPanelHeight(double height);
};
