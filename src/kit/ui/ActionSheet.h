#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/DialogView.h"

namespace kit {

// The platform's action sheet: a card along the bottom edge with one button per row; the last
// title is the cancel button, set apart below the others. The title and the other buttons form
// one group with rounded corners, as the cancel button has.
class ActionSheet : public DialogView {
public:
    ActionSheet(std::string title, std::vector<std::string> buttonTitles);
    static std::shared_ptr<ActionSheet> create(std::string title, std::vector<std::string> buttonTitles);

    std::string_view kind() const override { return "ActionSheet"; }
    int cancelButtonIndex() const { return static_cast<int>(buttonTitles().size()) - 1; }
    // The group above the cancel button.
    const std::shared_ptr<View>& group() const { return group_; }

protected:
    void layoutCard(double hostWidth, double hostHeight) override;

private:
    // The buttons in the group: all but the cancel button, unless it is the only one.
    size_t groupedCount() const;

    std::shared_ptr<View> group_;
};

}  // namespace kit
