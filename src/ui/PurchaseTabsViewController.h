#pragma once

#include "ui/LuckyNumberPopup.h"
#include "ui/PagedListViewController.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"

#include <memory>
#include <string>
#include <vector>

// A user's purchase records in tabs: the list screen with a title strip, pushed, the red header
// with its cart button and room for the screen's own block below it. The busy indicator runs
// until the first answer and while the lucky-number card asks. Purchase rows open the draw page,
// the lucky-number card (the screen says with which values) and buy their period again; a row
// whose countdown ended reloads the shown tab. Shared by the signed-in user's records (shop) and
// another user's page (usercenter).
class PurchaseTabsViewController : public PagedListViewController {
public:
    // Puts the purchase record at `row` of the shown tab in the cart.
    void addShopCartClick(int row);
    // Opens the lucky-number card of the record at `row` of the shown tab.
    virtual void luckyNumButtonClick(int row) = 0;
    // What only the screen's own folder knows: the draw page a purchase row opens, putting a
    // period in the cart, and whether the shop runs in reduced mode (rows then mark their titles).
    virtual void openPeriod(const kit::Json& record) = 0;
    virtual void buyAgain(const kit::Json& record) = 0;
    virtual bool isReducedMode() const = 0;

    const std::shared_ptr<LuckyNumberPopup>& popup() const { return popup_; }

protected:
    struct Purchases {
        std::vector<std::string> tabs;
        PagedList::FailedRefresh failedRefresh = PagedList::FailedRefresh::EmptiesRows;
        double blockHeight = 0;
        double placeholderDrop = 0;
        // Posted by a purchase row whose countdown ended: the shown tab reloads.
        const char* refreshNotification;
    };

    PurchaseTabsViewController(std::string title, Purchases purchases);

    // Purchase rows (IndentListCell) in the form `isSelf` says; a row opens the period's draw page.
    std::shared_ptr<RecordTableSource> purchaseRows(bool isSelf);

    void buildContent() override;
    void addOverList() override;

private:
    void busyChanged(bool busy);

    const char* refreshNotification_;
    std::shared_ptr<LuckyNumberPopup> popup_;
    kit::Observation refreshObservation_;
};
