#pragma once

#include "net/SignedRequest.h"
#include "ui/FirstLoadIndicator.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"

#include "kit/foundation/Json.h"
#include "kit/ui/Color.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>

// A screen that lists the signed-in user's records of one kind under its header: pulled down
// for page 1 (and, when it pages, up for the next), the busy indicator and a hidden list until
// the first answer, the empty picture exactly while no row is shown. A row does nothing when
// tapped. The screen says how it asks for a page, how an answer reads and how a row looks.
class RecordListViewController : public HeaderedViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate {
public:
    struct Style {
        kit::Color background;
        double rowHeight = 40;
        bool pagesUp = true;  // a load-more footer asks for the next page
        PagedList::FailedRefresh failedRefresh = PagedList::FailedRefresh::KeepsRows;
    };

    const std::string titleStr;

    void headerRereshing();
    void footerRereshing();
    // Brings the tab bar back and leaves.
    void leftItemClick() override;

    const kit::Json& records() const { return records_; }
    int page() const { return paged_.page(); }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return nullImageView_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return loading_.view(); }

    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    RecordListViewController(std::string title, Style style);

    // Sends the request for `ticket`'s page; its completion calls pageArrived.
    virtual void requestPage(const PagedList::Ticket& ticket) = 0;
    // The records of an answer (null: the request failed); none when the answer changes nothing.
    // By default a bare array of dictionaries, and nothing for a failure.
    virtual std::optional<kit::Json> recordsIn(const kit::Json* answer);
    virtual std::shared_ptr<kit::TableViewCell> cellForRecord(kit::TableView& table, const kit::Json& record) = 0;

    // Sends `ticket`'s page request to `endpoint`; the answer reaches pageArrived.
    void sendPageRequest(const Endpoint& endpoint, RequestValues values, const PagedList::Ticket& ticket);
    void pageArrived(const PagedList::Ticket& ticket, const kit::Json* answer);
    // Rows the screen already holds when it opens; it asks for nothing then until pulled down.
    void setInitialRecords(kit::Json records);
    // Runs once an answer has been merged into records(), before the table reloads.
    virtual void recordsMerged(PagedList::Outcome) {}
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    const Style style_;
    kit::Json records_ = kit::Json::array();
    PagedList paged_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
    FirstLoadIndicator loading_;
};
