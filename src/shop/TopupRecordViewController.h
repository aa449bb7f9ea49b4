#pragma once

#include "ui/RecordListViewController.h"

#include <memory>
#include <string>

// The signed-in user's coin top-ups, page by page as the server sends them: a description and a
// time per line. A failed request keeps the lines shown.
class TopupRecordViewController : public RecordListViewController {
public:
    TopupRecordViewController();
    static std::shared_ptr<TopupRecordViewController> create(std::string titleStr);

protected:
    void requestPage(const PagedList::Ticket& ticket) override;
    std::shared_ptr<kit::TableViewCell> cellForRecord(kit::TableView& table, const kit::Json& record) override;
};
