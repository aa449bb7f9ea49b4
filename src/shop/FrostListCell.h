/*
 * Declares the frozen-amount row: a reuse identifier, a 90-point height that sizes its frame and
 * serves the list as row height, and accessors that expose the card's title and value labels under
 * amount and time names.
 */
#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "ui/PrizeCard.h"

#include <memory>

// One frozen amount: the product's picture and title, the amount and when it unfreezes.
class FrostListCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "FrostListCellIdentifier";
    static constexpr double height = 90;

    FrostListCell();
    void setFrostListCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& titleLabel() const { return card_->titleLabel(); }
    const std::shared_ptr<kit::Label>& moneyLabel() const { return card_->firstValue(); }
    const std::shared_ptr<kit::Label>& timeLabel() const { return card_->secondValue(); }

private:
    std::shared_ptr<PrizeCard> card_;
};
