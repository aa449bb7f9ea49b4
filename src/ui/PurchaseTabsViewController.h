#pragma once

#include "ui/FirstLoadIndicator.h"
#include "ui/HYSegmentedControl.h"
#include "ui/HYSegmentedControlDelegate.h"
#include "ui/HeaderedViewController.h"
#include "ui/LuckyNumberPopup.h"
#include "ui/PagedList.h"
#include "ui/RecordTableSource.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "net/SignedRequest.h"

#include <memory>
#include <string>
#include <vector>

// A user's purchase records in tabs, with the lists that go with them: the red header with its
// cart button, room for the screen's own block below it, a title strip and one table showing the
// chosen tab. Each tab is paged and kept while the screen lives; it is fetched the first time it
// is shown and again only while it is empty, and an answer belongs to the tab and page that asked
// for it, whichever tab shows now. The strip takes no touches from a request until stripPause
// after its answer. The busy indicator runs until the first answer. Purchase rows open the draw
// page, the lucky-number card (the screen says with which values) and buy their period again.
// Shared by the signed-in user's records (shop) and another user's page (usercenter).
class PurchaseTabsViewController : public HeaderedViewController, public HYSegmentedControlDelegate {
public:
    static constexpr double stripPause = 0.5;

    const std::string titleStr;

    void segmentedControlSelectAtIndex(int index) override;
    void headerRereshing();
    void footerRereshing();
    // Lets the title strip take touches again.
    void requestState();
    // Puts the purchase record at `row` of the shown tab in the cart.
    void addShopCartClick(int row);
    // Opens the lucky-number card of the record at `row` of the shown tab.
    virtual void luckyNumButtonClick(int row) = 0;
    // What only the screen's own folder knows: the draw page a purchase row opens, putting a
    // period in the cart, and whether the shop runs in reduced mode (rows then mark their titles).
    virtual void openPeriod(const kit::Json& record) = 0;
    virtual void buyAgain(const kit::Json& record) = 0;
    virtual bool isReducedMode() const = 0;
    void leftItemClick() override = 0;

    int selectIndex() const { return selectIndex_; }
    // The loaded records and the page shown of tab `tab`.
    const kit::Json& list(int tab) const { return tabs_.at(static_cast<size_t>(tab)).rows->records(); }
    int page(int tab) const { return tabs_.at(static_cast<size_t>(tab)).paged.page(); }
    const std::shared_ptr<HYSegmentedControl>& mySegmentedControl() const { return mySegmentedControl_; }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return nullImageView_; }
    const std::shared_ptr<LuckyNumberPopup>& popup() const { return popup_; }

protected:
    struct Settings {
        // Height of the screen's own block between the header and the strip.
        double blockHeight = 0;
        // How much lower than on other lists the empty picture sits.
        double placeholderDrop = 0;
        PagedList::FailedRefresh failedRefresh = PagedList::FailedRefresh::EmptiesRows;
        // Posted by a purchase row whose countdown ended: the shown tab reloads.
        const char* refreshNotification;
    };

    struct Tab {
        std::string title;
        double rowHeight;
        std::shared_ptr<RecordTableSource> rows;
    };

    PurchaseTabsViewController(std::string title, Settings settings);

    // The tabs in order; asked for once, when the view loads.
    virtual std::vector<Tab> makeTabs() = 0;
    // Sends the request for `ticket`'s page of `tab`, through sendListRequest.
    virtual void requestList(int tab, const PagedList::Ticket& ticket) = 0;
    void sendListRequest(const Endpoint& endpoint, RequestValues values, int tab, const PagedList::Ticket& ticket);

    // Purchase rows (IndentListCell) in the form `isSelf` says; a row opens the period's draw page.
    std::shared_ptr<RecordTableSource> purchaseRows(bool isSelf);
    // The record at `row` of the shown tab; null past its end.
    const kit::Json* recordAt(int row) const;
    void pushPage(std::shared_ptr<kit::ViewController> page);

    void buildContent() override;
    void viewWillAppear(bool animated) override;
    // Adds the screen's own block under the header (blockHeight high); before the strip.
    virtual void addBlock() {}

private:
    struct TabList {
        std::string title;
        std::shared_ptr<RecordTableSource> rows;
        double rowHeight;
        PagedList paged;
    };

    void initUI();
    void showTab(int index);
    void listArrived(int tab, const PagedList::Ticket& ticket, const Answer& answer);
    void busyChanged(bool busy);
    void refreshShownTab();

    const Settings settings_;
    std::vector<TabList> tabs_;
    int selectIndex_ = 0;

    std::shared_ptr<HYSegmentedControl> mySegmentedControl_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
    FirstLoadIndicator loading_;
    std::shared_ptr<LuckyNumberPopup> popup_;
    kit::TimerHandle requestStateTimer_;
    kit::Observation refreshObservation_;
};
