#pragma once

#include "shop/LogisticsCell.h"
#include "shop/UserRecordList.h"

// The prizes the signed-in user has won with the delivery state of each, page by page as the
// server sends them; a finished delivery reads green. A failed request keeps the rows shown.
class LogisticsViewController
    : public UserRecordList<LogisticsViewController, LogisticsCell, &LogisticsCell::setLogisticsCellData> {
public:
    explicit LogisticsViewController(std::string title) : UserRecordList(std::move(title), endpoints::USER_SEND) {}
};
