#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ReusableView.h"

#include <memory>
#include <string>

// Header of the home screen's product sections: the "main_hot" mark, the section's title beside
// it and either the rule button (section 1) or the more button (any other section).
class CommodityHeaderCell : public kit::ReusableView {
public:
    static constexpr const char* identifier = "kheaderIdentifier";

    explicit CommodityHeaderCell(kit::Rect frame);
    static std::shared_ptr<CommodityHeaderCell> create(kit::Rect frame);
    std::string_view kind() const override { return "CommodityHeaderCell"; }

    // Shows the section's title and the button of section `headIndex`.
    void setHeaderTitle(std::string title, int headIndex);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<kit::Button>& ruleButton() const { return ruleButton_; }

private:
    void initDetailsView();

    std::shared_ptr<kit::ImageView> hotImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> moreButton_;
    std::shared_ptr<kit::Button> ruleButton_;
};
