#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// One top-up: its description in red and its time, as the server wrote them.
class TopupRecordCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "topupRecordCellIdentifier";
    static constexpr double height = 40;

    TopupRecordCell();
    // Fills the row with a top-up record (the name is the wins row's; it shows a top-up).
    void setLuckyRecordCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
};
