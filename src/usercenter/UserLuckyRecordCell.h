#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "ui/CaptionedValues.h"
#include "ui/ScreenWideCell.h"

#include <memory>

// One win of another user: the product, its title and total shares, the lucky number, the shares
// the winner bought and the announcement time ("???" for any of these three that is missing or
// empty), and "查看TA的号码", which the owner targets.
class UserLuckyRecordCell : public ScreenWideCell {
public:
    static constexpr const char* identifier = "LuckyRecordUserDetailsIdentifier";
    static constexpr double height = 130;

    UserLuckyRecordCell();

    void setUserLuckyListCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<kit::Label>& luckyNumLabel() const { return winners_->value(0); }
    const std::shared_ptr<kit::Label>& joinLuckyNumLabel() const { return winners_->value(1); }
    const std::shared_ptr<kit::Label>& publishTimeLabel() const { return winners_->value(2); }
    const std::shared_ptr<kit::Button>& luckyNumButton() const { return luckyNumButton_; }

private:
    void setUIView();

    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<CaptionedValues> winners_;
    std::shared_ptr<kit::Button> luckyNumButton_;
};
