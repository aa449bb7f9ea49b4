#pragma once

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <array>
#include <memory>
#include <string>

// The rule row of the calculation list: the sum of the summed times, the remainder after
// dividing it by the period's shares, and the lucky number. Every value is the server's text,
// placed into the fixed sentences by concatenation.
class PublishRuleCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "PublishRuleCell";

    PublishRuleCell();
    static std::shared_ptr<PublishRuleCell> create();

    void setPublishRuleCellData(const std::string& totalNum, const std::string& sumStr, const std::string& yuShu,
                                const std::string& luckyNum);

    // The six lines from top to bottom.
    const std::array<std::shared_ptr<kit::Label>, 6>& lines() const { return lines_; }

private:
    std::array<std::shared_ptr<kit::Label>, 6> lines_;
};
