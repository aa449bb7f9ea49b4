#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <array>
#include <memory>

// One purchase-time record of the calculation list: date, time, the value taken from the time,
// and the buyer, in four equal columns.
class PublishLuckyCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "PublishLuckyCell";

    PublishLuckyCell();
    static std::shared_ptr<PublishLuckyCell> create();

    // hideLine hides the three column dividers.
    void setPublishLuckyCellData(const kit::Json& record, bool hideLine);

    const std::array<std::shared_ptr<kit::Label>, 4>& columns() const { return columns_; }
    bool dividersHidden() const { return dividers_.front()->isHidden(); }

private:
    std::array<std::shared_ptr<kit::Label>, 4> columns_;
    std::array<std::shared_ptr<kit::View>, 3> dividers_;
};
