#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"
#include "ui/PagedListViewController.h"

#include <functional>
#include <memory>
#include <string>

class PastPublishCell;

// The earlier, announced periods of one product, one row per period with its winner, paged.
// A failed refresh keeps the rows on screen.
class PastPublishViewController : public PagedListViewController {
public:
    // The screen a row opens for its period record. The opener gives it, so that this list
    // knows nothing of the draw page it leads to.
    using PeriodScreen = std::function<std::shared_ptr<kit::ViewController>(const kit::Json& period)>;

    PastPublishViewController();
    static std::shared_ptr<PastPublishViewController> create(PeriodScreen periodScreen);

    void setPublishPid(std::string publishPid) { publishPid_ = std::move(publishPid); }
    const std::string& publishPid() const { return publishPid_; }
    const kit::Json& pastPublishMArr() const { return records(); }

    // The winner's page of the row whose name button was tapped.
    void userNameButtonClick(int row);

protected:
    void buildContent() override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;

private:
    void showPeriod(PastPublishCell& cell, const kit::Json& period, int row);

    PeriodScreen periodScreen_;
    std::string publishPid_;
};
