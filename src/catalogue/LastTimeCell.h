#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>
#include <string>

// The row after the summed records: when the draw closed and what the records above were.
class LastTimeCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "LastTimeCell";

    LastTimeCell();
    static std::shared_ptr<LastTimeCell> create();

    void setLastTimeCellData(const std::string& publishTime);

    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }

private:
    std::shared_ptr<kit::Label> timeLabel_;
};
