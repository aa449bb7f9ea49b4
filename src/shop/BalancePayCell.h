#pragma once

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// The coin row of the payment screen: the stored balance, the coins used and the coin switch.
class BalancePayCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "BalancePayCellIdentifier";

    explicit BalancePayCell(kit::Rect frame);
    // `coins`: what the switch, when on, takes from the balance.
    void setBalancePayCellInfo(bool isBalancePay, int coins);

    const std::shared_ptr<kit::Label>& balnaceLabel() const { return balnaceLabel_; }
    const std::shared_ptr<kit::Button>& balnaceButton() const { return balnaceButton_; }

private:
    std::shared_ptr<kit::Label> balnaceLabel_;
    std::shared_ptr<kit::Button> balnaceButton_;
};
