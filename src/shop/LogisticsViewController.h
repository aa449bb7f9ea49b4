#pragma once

#include "ui/RecordListViewController.h"

#include <memory>
#include <string>

// The prizes the signed-in user has won with the delivery state of each, page by page as the
// server sends them; a finished delivery reads green. A failed request keeps the rows shown.
class LogisticsViewController : public RecordListViewController {
public:
    LogisticsViewController();
    static std::shared_ptr<LogisticsViewController> create(std::string titleStr);

protected:
    void requestPage(const PagedList::Ticket& ticket) override;
    std::shared_ptr<kit::TableViewCell> cellForRecord(kit::TableView& table, const kit::Json& record) override;
};
