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
#include "net/TYSignUtil.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "ui/CommodityRecord.h"
#include "ui/Style.h"

#include <string>

PublishViewController::PublishViewController()
    : HeaderedViewController({.title = "最新揭晓", .background = Palette::screenBackground(), .tabRoot = true}) {}

std::shared_ptr<PublishViewController> PublishViewController::create() {
    return std::make_shared<PublishViewController>();
}

void PublishViewController::buildContent() {
    initUI();
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        CatalogueNotifications::refreshPublishList,
        kit::weakAction(weakAs<PublishViewController>(), &PublishViewController::refreshPublishData));
}

void PublishViewController::viewWillAppear(bool) {
    const kit::Json& periods = tiles_->records();
    if (!periods.empty()) {
        if (TYSignUtil::secondsUntilTime(CommodityRecord::announceTime(periods[0])) < 1) silentReload();
    } else if (requestSucceed_) {
        myCollectionView_->refreshHeader()->beginRefreshing();
    }
}

void PublishViewController::initUI() {
    const double W = kit::Screen::main().width();
    kit::FlowLayout layout;
    layout.itemSize = {W / 2 - 1, scaled(290)};
    layout.minimumInteritemSpacing = 1;
    layout.minimumLineSpacing = 2;
    myCollectionView_ = kit::CollectionView::create({0, 64, W, kit::Screen::main().height() - 114}, layout);
    myCollectionView_->setAlwaysBounceVertical(true);
    tiles_ = RecordGridSource::of<PublishCell>([](PublishCell& cell, const kit::Json& record, int item) {
        cell.setPublishInfo(record, item, AppConfig::isReducedMode());
    });
    const auto self = weakAs<PublishViewController>();
    tiles_->onSelect = kit::weakAction(self, [](PublishViewController& screen, const kit::Json& record, int) {
        DetailsViewController::open(screen, record);
    });
    tiles_->attach(*myCollectionView_);
    paged_.attachRefreshControls(myCollectionView_, kit::weakAction(self, &PublishViewController::headerRereshing),
                                 kit::weakAction(self, &PublishViewController::footerRereshing));
    view()->addSubview(myCollectionView_);
    paged_.attachPlaceholder(myCollectionView_);
    myCollectionView_->refreshHeader()->beginRefreshing();
}

void PublishViewController::headerRereshing() { requestNewPublishList(paged_.refresh()); }

void PublishViewController::footerRereshing() {
    if (auto ticket = paged_.nextPage()) requestNewPublishList(*ticket);
}

void PublishViewController::silentReload() { requestNewPublishList(paged_.refresh(PagedList::Source::Silent)); }

void PublishViewController::requestNewPublishList(PagedList::Ticket ticket) {
    requestSucceed_ = false;
    SignedRequest::send(
        endpoints::PRODUCT_NEWANNOUNCE,
        {.values = {{"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(ticket.page)}}},
        kit::weakAction(weakAs<PublishViewController>(), &PublishViewController::publishListAnswered, ticket));
}

void PublishViewController::publishListAnswered(PagedList::Ticket ticket, const Answer& reply) {
    const kit::Json* answer = reply.json();
    requestStateTimer_ = kit::RunLoop::main().after(
        0.5, kit::weakAction(weakAs<PublishViewController>(),
                             [](PublishViewController& self) { self.requestSucceed_ = true; }));
    const kit::Json records = answer ? CommodityRecord::recordsOf(*answer) : kit::Json::array();
    const kit::Json kept = AppConfig::isReducedMode() ? ReducedModeFilter::keepProducts(records) : records;
    const auto outcome = paged_.finish(ticket, !records.empty());
    if (outcome == PagedList::Outcome::Outdated) return;
    PagedList::merge(outcome, tiles_->records(), kept);
    myCollectionView_->reloadData();
}

void PublishViewController::refreshPublishData(const kit::Json& object) {
    const long long index = kit::longValue(std::string_view(kit::textOf(object)));
    const kit::Json& periods = tiles_->records();
    if (index > 0 && static_cast<std::size_t>(index) < periods.size() &&
        CommodityRecord::hasWinner(periods[static_cast<std::size_t>(index)])) {
        myCollectionView_->reloadItems({kit::IndexPath::forItem(static_cast<int>(index), 0)});
        return;
    }
    silentReload();
}
