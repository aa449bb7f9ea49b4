/*
 * Lists earlier periods of one product as pages of PastPublishCell rows, 150 points each. Each
 * page asks PRODUCT_HISTORY with the page number as PIN and publishPid_ as p_id. showPeriod fills
 * a row and rebinds its winner-name button to that row. Selecting a row pushes periodScreen_ for
 * the period, and tapping the name pushes the winner's page.
 */
#include "catalogue/PastPublishViewController.h"

#include "catalogue/PastPublishCell.h"
#include "catalogue/WinnerPage.h"
#include "kit/ui/WeakAction.h"
#include "net/Endpoints.h"
#include "ui/Style.h"

namespace {
constexpr double kRowHeight = 150;
}  // namespace

// A failed refresh keeps the rows already shown, and the list does not wait busy for the first
// answer.
PastPublishViewController::PastPublishViewController()
    : PagedListViewController({.title = "往期揭晓",
                               .background = Palette::periodBackground(),
                               .failedRefresh = PagedList::FailedRefresh::KeepsRows,
                               .busyUntilFirstAnswer = false}) {}

// periodScreen_ may be empty, in which case selecting a row pushes nothing.
std::shared_ptr<PastPublishViewController> PastPublishViewController::create(PeriodScreen periodScreen) {
    auto page = std::make_shared<PastPublishViewController>();
    page->periodScreen_ = std::move(periodScreen);
    return page;
}

void PastPublishViewController::buildContent() {
    PagedListViewController::buildContent();
    myTableView()->setShowsVerticalScrollIndicator(false);
    myTableView()->setAlwaysBounceVertical(false);  // its short lists of periods stay put, as they always did
}

std::vector<PagedListViewController::List> PastPublishViewController::makeLists() {
    const auto weak = weakAs<PastPublishViewController>();
    auto periods =
        RecordTableSource::of<PastPublishCell>(kit::weakAction(weak, &PastPublishViewController::showPeriod));
    periods->onSelect = kit::weakAction(weak, [](PastPublishViewController& page, const kit::Json& period, int) {
        if (page.periodScreen_) page.push(page.periodScreen_(period));
    });
    return {{.rows = std::move(periods), .rowHeight = kRowHeight}};
}

std::optional<PagedListViewController::PageRequest> PastPublishViewController::pageRequest(int, int page) {
    // The list index argument is unused because there is a single list; only the page number
    // varies between requests.
    return PageRequest{&endpoints::PRODUCT_HISTORY, {{"PIN", std::to_string(page)}, {"p_id", publishPid_}}};
}

void PastPublishViewController::showPeriod(PastPublishCell& cell, const kit::Json& period, int row) {
    cell.setPastPublishCellData(period);
    // A reused cell's button is bound again to the row it shows now.
    cell.userNameButton()->onTap =
        kit::weakAction(weakAs<PastPublishViewController>(), &PastPublishViewController::userNameButtonClick, row);
}

void PastPublishViewController::userNameButtonClick(int row) {
    // A row with no record behind it pushes nothing.
    if (const kit::Json* period = recordAt(row)) push(winnerPageOf(*period));
}
