#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/View.h"

#include <memory>
#include <string>

// One win of another user: the product, its title and total shares, the lucky number, the shares
// the winner bought and the announcement time ("???" for any of these three that is missing or
// empty), and "查看TA的号码", which the owner targets.
class UserLuckyRecordCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "LuckyRecordUserDetailsIdentifier";
    static constexpr double height = 130;

    UserLuckyRecordCell();

    void setUserLuckyListCellData(const kit::Json& record);
    // The value of `key` as shown, "???" when it is missing or empty.
    static std::string announcedText(const kit::Json& record, const char* key);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<kit::View>& winnersBgView() const { return winnersBgView_; }
    const std::shared_ptr<kit::Label>& luckyNumLabel() const { return luckyNumLabel_; }
    const std::shared_ptr<kit::Label>& joinLuckyNumLabel() const { return joinLuckyNumLabel_; }
    const std::shared_ptr<kit::Label>& publishTimeLabel() const { return publishTimeLabel_; }
    const std::shared_ptr<kit::Button>& luckyNumButton() const { return luckyNumButton_; }

private:
    void setUIView();

    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalLabel_;
    std::shared_ptr<kit::View> winnersBgView_;
    std::shared_ptr<kit::Label> luckyNumLabel_;
    std::shared_ptr<kit::Label> joinLuckyNumLabel_;
    std::shared_ptr<kit::Label> publishTimeLabel_;
    std::shared_ptr<kit::Button> luckyNumButton_;
};
