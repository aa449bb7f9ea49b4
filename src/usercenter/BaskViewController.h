#pragma once

#include "ui/PagedListViewController.h"

#include <memory>
#include <string>

// Winners' bask posts, page by page: those about one product (`setBaskPidStr` with its `p_id`),
// or with an empty product id the signed-in user's own. A row opens the post's detail.
class BaskViewController : public PagedListViewController {
public:
    static constexpr const char* title = "商品晒单";

    BaskViewController();
    static std::shared_ptr<BaskViewController> create();

    void setBaskPidStr(std::string baskPidStr) { baskPidStr_ = std::move(baskPidStr); }
    const std::string& baskPidStr() const { return baskPidStr_; }

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;

private:
    std::string baskPidStr_;
};
