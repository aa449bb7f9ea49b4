#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordTableSource.h"

#include <functional>
#include <memory>
#include <string>

class PastPublishCell;

// The earlier, announced periods of one product, one row per period with its winner, paged.
class PastPublishViewController : public HeaderedViewController {
public:
    // The screen a row opens for its period record. The opener gives it, so that this list
    // knows nothing of the draw page it leads to.
    using PeriodScreen = std::function<std::shared_ptr<kit::ViewController>(const kit::Json& period)>;

    PastPublishViewController();
    static std::shared_ptr<PastPublishViewController> create(PeriodScreen periodScreen);

    void setPublishPid(std::string publishPid) { publishPid_ = std::move(publishPid); }
    const std::string& publishPid() const { return publishPid_; }
    const kit::Json& pastPublishMArr() const { return periods_->records(); }
    int page() const { return paged_.page(); }

    void headerRereshing();
    void footerRereshing();
    // The winner's page of the row whose name button was tapped.
    void userNameButtonClick(int row);

    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return nullImageView_; }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    void showPeriod(PastPublishCell& cell, const kit::Json& period, int row);
    void requestPastPublishList(const PagedList::Ticket& ticket);
    void listArrived(const PagedList::Ticket& ticket, const Answer& answer);
    void push(const std::shared_ptr<kit::ViewController>& screen);

    PeriodScreen periodScreen_;
    std::string publishPid_;
    std::shared_ptr<RecordTableSource> periods_;
    // A failed refresh keeps the rows on screen.
    PagedList paged_{PagedList::FailedRefresh::KeepsRows};
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
};
