#include "catalogue/PublishViewController.h"

#include "catalogue/CatalogueNotifications.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/PublishCell.h"
#include "catalogue/ReducedModeFilter.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

#include <string>

PublishViewController::PublishViewController()
    : PagedGridViewController({.title = "最新揭晓", .background = Palette::screenBackground(), .tabRoot = true}) {}

std::shared_ptr<PublishViewController> PublishViewController::create() {
    return std::make_shared<PublishViewController>();
}

void PublishViewController::buildContent() {
    const double W = kit::Screen::main().width();
    kit::FlowLayout layout;
    layout.itemSize = {W / 2 - 1, scaled(290)};
    layout.minimumInteritemSpacing = 1;
    layout.minimumLineSpacing = 2;
    auto tiles = RecordGridSource::of<PublishCell>([](PublishCell& cell, const kit::Json& record, int item) {
        cell.setPublishInfo(record, item, AppConfig::isReducedMode());
    });
    const auto self = weakAs<PublishViewController>();
    tiles->onSelect = kit::weakAction(self, [](PublishViewController& screen, const kit::Json& record, int) {
        DetailsViewController::open(screen, record);
    });
    buildGrid({0, 64, W, kit::Screen::main().height() - 114}, layout, std::move(tiles));
    myCollectionView()->refreshHeader()->beginRefreshing();
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        CatalogueNotifications::refreshPublishList, kit::weakAction(self, &PublishViewController::refreshPublishData));
}

void PublishViewController::viewWillAppear(bool) {
    const kit::Json& periods = records();
    if (!periods.empty()) {
        if (!CommodityRecord::isCountingDown(periods[0])) silentReload();
    } else if (requestSucceed_) {
        myCollectionView()->refreshHeader()->beginRefreshing();
    }
}

void PublishViewController::silentReload() { requestPage(pages().refresh(PagedList::Source::Silent)); }

void PublishViewController::requestPage(const PagedList::Ticket& ticket) {
    requestSucceed_ = false;
    SignedRequest::send(
        endpoints::PRODUCT_NEWANNOUNCE,
        {.values = {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(ticket.page)}}},
        kit::weakAction(weakAs<PublishViewController>(), &PublishViewController::publishListAnswered, ticket));
}

void PublishViewController::publishListAnswered(const PagedList::Ticket& ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    requestStateTimer_ = kit::RunLoop::main().after(
        0.5, kit::weakAction(weakAs<PublishViewController>(),
                             [](PublishViewController& self) { self.requestSucceed_ = true; }));
    const kit::Json found = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    pageArrived(ticket, found, AppConfig::isReducedMode() ? ReducedModeFilter::keepProducts(found) : found);
}

void PublishViewController::refreshPublishData(const kit::Json& object) {
    const long long index = kit::longValue(std::string_view(kit::textOf(object)));
    const kit::Json& periods = records();
    if (index > 0 && static_cast<std::size_t>(index) < periods.size() &&
        CommodityRecord::hasWinner(periods[static_cast<std::size_t>(index)])) {
        myCollectionView()->reloadItems({kit::IndexPath::forItem(static_cast<int>(index), 0)});
        return;
    }
    silentReload();
}
