#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/DialogView.h"

namespace kit {

// The platform's action sheet: a card along the bottom edge with one button per row; the last
// title is the cancel button, set apart below the others.
class ActionSheet : public DialogView {
public:
    ActionSheet(std::string title, std::vector<std::string> buttonTitles);
    static std::shared_ptr<ActionSheet> create(std::string title, std::vector<std::string> buttonTitles);

    std::string_view kind() const override { return "ActionSheet"; }
    int cancelButtonIndex() const { return static_cast<int>(buttonTitles().size()) - 1; }

protected:
    void layoutCard(double hostWidth, double hostHeight) override;
};

}  // namespace kit
