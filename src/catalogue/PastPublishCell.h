#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// One announced earlier period of a product: its title over a panel with the winner's avatar,
// name (a button to the winner's page), IP text, id, lucky number and share count.
class PastPublishCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "PastPublishCell";

    PastPublishCell();

    void setPastPublishCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& pastNumLabel() const { return pastNumLabel_; }
    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Button>& userNameButton() const { return userNameButton_; }
    const std::shared_ptr<kit::Label>& tempUserIP() const { return tempUserIP_; }
    const std::shared_ptr<kit::Label>& userIdLabel() const { return userIdLabel_; }
    const std::shared_ptr<kit::Label>& luckyNumLabel() const { return luckyNumLabel_; }
    const std::shared_ptr<kit::Label>& joinNumLabel() const { return joinNumLabel_; }

private:
    std::shared_ptr<kit::Label> pastNumLabel_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Button> userNameButton_;
    std::shared_ptr<kit::Label> tempUserIP_;
    std::shared_ptr<kit::Label> userIdLabel_;
    std::shared_ptr<kit::Label> luckyNumLabel_;
    std::shared_ptr<kit::Label> joinNumLabel_;
};
