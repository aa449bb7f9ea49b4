#pragma once

#include "catalogue/LuckyRuleRows.h"
#include "kit/foundation/Json.h"
#include "kit/ui/TableView.h"

#include <memory>
#include <string>

// The rows of the lucky-number calculation list, from the server's answer: the purchase-time
// records in their three blocks, the rule row with the server's sum, remainder and result, and
// the closing-time row. Every value is the server's text, shown as it is.
class LuckyRuleTable : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    // Takes the lists and texts of a good answer; a missing list counts as empty.
    void show(const kit::Json& answer);
    LuckyRuleRows rows() const;

    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;

private:
    kit::Json beforeBuyArr_ = kit::Json::array();
    kit::Json middleBuyArr_ = kit::Json::array();
    kit::Json lastBuyArr_ = kit::Json::array();
    std::string sumStr_;
    std::string totalNum_;
    std::string yushuStr_;
    std::string luckyNumStr_;
    std::string publishTime_;
};
