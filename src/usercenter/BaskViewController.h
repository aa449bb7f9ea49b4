#pragma once

#include "ui/RecordListViewController.h"

#include <memory>
#include <string>

// Winners' bask posts, page by page: those about one product (`setBaskPidStr` with its `p_id`),
// or with an empty product id the signed-in user's own. A row opens the post's detail. Going
// back shows the tab bar again unless the opener keeps it hidden (`setNoShowBar`).
class BaskViewController : public RecordListViewController {
public:
    static constexpr const char* title = "商品晒单";

    BaskViewController();
    static std::shared_ptr<BaskViewController> create();

    void setBaskPidStr(std::string baskPidStr) { baskPidStr_ = std::move(baskPidStr); }
    const std::string& baskPidStr() const { return baskPidStr_; }
    // Set by openers that already hid the tab bar.
    void setNoShowBar(bool noShowBar) { noShowBar_ = noShowBar; }
    bool noShowBar() const { return noShowBar_; }

    void leftItemClick() override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void buildContent() override;
    void requestPage(const PagedList::Ticket& ticket) override;
    std::shared_ptr<kit::TableViewCell> cellForRecord(kit::TableView& table, const kit::Json& record) override;

private:
    std::string baskPidStr_;
    bool noShowBar_ = false;
};
