#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>

// One won prize: its picture with the prize badge, its title and its delivery state, green once
// delivered ("已完成") and red in every other state.
class LogisticsCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "LogisticsCellIdentifier";
    static constexpr const char* deliveredState = "已完成";
    static constexpr double height = 90;

    LogisticsCell();
    void setLogisticsCellData(const kit::Json& record);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& stateLabel() const { return stateLabel_; }

private:
    std::shared_ptr<kit::ImageView> commodityImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> stateLabel_;
};
