#pragma once

#include "ui/PurchaseTabsViewController.h"

#include <memory>
#include <string>

// The periods in which the signed-in user bought shares, in three tabs (all, underway,
// announced), each paged and kept while the screen lives. From a row the user opens the draw
// page, the lucky-number card with their own numbers, or buys a selling period again. Opened by
// the user centre with its menu title, and by the payment screen as "抢单记录".
class IndentViewController : public PurchaseTabsViewController {
public:
    static std::shared_ptr<IndentViewController> create(std::string titleStr);
    explicit IndentViewController(std::string titleStr);

    void luckyNumButtonClick(int row) override;
    // Back to the root of the stack, which shows the tab bar again.
    void leftItemClick() override;
    void openPeriod(const kit::Json& record) override;
    void buyAgain(const kit::Json& record) override;
    bool isReducedMode() const override;

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
};
