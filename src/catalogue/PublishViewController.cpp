/*
 * Runs the latest-announced tab on top of PagedListViewController. It supplies a grid of
 * PublishCell tiles, page requests to PRODUCT_NEWANNOUNCE, a reduced-mode filter over each answer,
 * and a flag that records whether the last request settled. buildContent observes
 * refreshPublishList, which tiles post when their countdown ends. refreshPublishData then either
 * reloads that one tile or refreshes the list quietly. viewWillAppear refreshes when the tab comes
 * back, unless the first record is still counting down.
 */
#include "catalogue/PublishViewController.h"

#include "catalogue/CatalogueNotifications.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/PublishCell.h"
#include "catalogue/ReducedModeFilter.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

#include <string>

namespace {

kit::FlowLayout tileLayout() {
    kit::FlowLayout layout;
    // Two tiles per row: each is half the width less 1, so the 1-point spacing fits. A width of
    // 375 gives tiles 186.5 wide, and 186.5 * 2 + 1 = 374.
    layout.itemSize = {kit::Screen::main().width() / 2 - 1, scaled(290)};
    layout.minimumInteritemSpacing = 1;
    layout.minimumLineSpacing = 2;
    return layout;
}

}  // namespace

PublishViewController::PublishViewController()
    : PagedListViewController(
          {.title = "最新揭晓",
           .background = Palette::screenBackground(),
           .shape = Shape::grid,
           .tabRoot = true,
           .busyUntilFirstAnswer = false,
           .listFrame = kit::Rect{0, 64, kit::Screen::main().width(), kit::Screen::main().height() - 114},
           .layout = tileLayout()}) {}

std::shared_ptr<PublishViewController> PublishViewController::create() {
    return std::make_shared<PublishViewController>();
}

void PublishViewController::buildContent() {
    PagedListViewController::buildContent();
    // Set up after the base build. Tiles post this notification with their index as text; see
    // PublishCell::setPublishInfo.
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        CatalogueNotifications::refreshPublishList,
        kit::weakAction(weakAs<PublishViewController>(), &PublishViewController::refreshPublishData));
}

std::vector<PagedListViewController::List> PublishViewController::makeLists() {
    auto tiles = RecordGridSource::of<PublishCell>([](PublishCell& cell, const kit::Json& record, int item) {
        // The mode is read on each fill, so a tile's title follows the current setting.
        cell.setPublishInfo(record, item, AppConfig::isReducedMode());
    });
    tiles->onSelect =
        kit::weakAction(weakAs<PublishViewController>(), [](PublishViewController& screen, const kit::Json& record,
                                                            int) { DetailsViewController::open(screen, record); });
    return {{.items = std::move(tiles)}};
}

void PublishViewController::viewWillAppear(bool) {
    const kit::Json& periods = records();
    if (!periods.empty()) {
        // With rows on screen, a list whose first record is still counting down is left as it is.
        if (!CommodityRecord::isCountingDown(periods[0])) refreshSilently();
    } else if (requestSucceed_) {
        // With no rows, the header refresh starts only after an answer has settled. A list whose
        // request is still out, or was never sent, is not asked again.
        myCollectionView()->refreshHeader()->beginRefreshing();
    }
}

std::optional<PagedListViewController::PageRequest> PublishViewController::pageRequest(int, int page) {
    // PIN carries the page number and u_id the signed-in user.
    return PageRequest{&endpoints::PRODUCT_NEWANNOUNCE,
                       {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(page)}}};
}

// Cleared on every send and set again by answerSettled, so it is true only between a settled
// answer and the next request.
void PublishViewController::requestSent(int) { requestSucceed_ = false; }

kit::Json PublishViewController::shownOf(int, const kit::Json& records) {
    // In reduced mode, each answer keeps only the records keepProducts lets through.
    return AppConfig::isReducedMode() ? ReducedModeFilter::keepProducts(records) : records;
}

void PublishViewController::refreshPublishData(const kit::Json& object) {
    // The text "3" gives index 3. Only an index from 1 to size - 1 whose record already has a
    // winner reloads just that tile. Index 0, an index out of range, or a record without a winner
    // refreshes the whole list silently.
    const long long index = kit::longValue(std::string_view(kit::textOf(object)));
    const kit::Json& periods = records();
    if (index > 0 && static_cast<std::size_t>(index) < periods.size() &&
        CommodityRecord::hasWinner(periods[static_cast<std::size_t>(index)])) {
        myCollectionView()->reloadItems({kit::IndexPath::forItem(static_cast<int>(index), 0)});
        return;
    }
    refreshSilently();
}
