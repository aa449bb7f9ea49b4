#pragma once

#include "ui/PagedListViewController.h"

#include <memory>
#include <string>

// Winners' bask posts, page by page: those about one product (`setBaskPidStr` with its `p_id`),
// or with an empty product id the signed-in user's own. A row opens the post's detail. Going
// back shows the tab bar again unless the opener keeps it hidden (`setNoShowBar`).
class BaskViewController : public PagedListViewController {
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

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;

private:
    std::string baskPidStr_;
    bool noShowBar_ = false;
};
