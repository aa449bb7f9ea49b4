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
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include <string>

std::shared_ptr<PublishViewController> PublishViewController::create() {
    return std::make_shared<PublishViewController>();
}

void PublishViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    auto header = ScreenHeader::create("最新揭晓");
    header->backButton()->setHidden(true);
    view()->addSubview(header);
    initUI();
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        CatalogueNotifications::refreshPublishList,
        kit::weakAction(weakAs<PublishViewController>(), &PublishViewController::refreshPublishData));
}

void PublishViewController::viewWillAppear(bool) {
    if (!publishDataList_.empty()) {
        if (TYSignUtil::secondsUntilTime(CommodityRecord::announceTime(publishDataList_[0])) < 1) silentReload();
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
    myCollectionView_->registerCell(PublishCell::identifier,
                                    [](kit::Rect frame) { return PublishCell::create(frame); });
    const auto self = weakAs<PublishViewController>();
    myCollectionView_->setDataSource(self);
    myCollectionView_->setDelegate(self);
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
    PagedList::merge(outcome, publishDataList_, kept);
    myCollectionView_->reloadData();
}

void PublishViewController::refreshPublishData(const kit::Json& object) {
    const long long index = kit::longValue(std::string_view(kit::textOf(object)));
    if (index > 0 && static_cast<std::size_t>(index) < publishDataList_.size() &&
        CommodityRecord::hasWinner(publishDataList_[static_cast<std::size_t>(index)])) {
        myCollectionView_->reloadItems({kit::IndexPath::forItem(static_cast<int>(index), 0)});
        return;
    }
    silentReload();
}

int PublishViewController::numberOfItems(kit::CollectionView&, int) {
    return static_cast<int>(publishDataList_.size());
}

std::shared_ptr<kit::CollectionViewCell> PublishViewController::cellForItem(kit::CollectionView& collection,
                                                                            kit::IndexPath indexPath) {
    auto cell = collection.dequeueReusableCell<PublishCell>(PublishCell::identifier);
    cell->setPublishInfo(publishDataList_[static_cast<std::size_t>(indexPath.item())], indexPath.item(),
                         AppConfig::isReducedMode());
    return cell;
}

void PublishViewController::didSelectItem(kit::CollectionView&, kit::IndexPath indexPath) {
    auto navigation = navigationController();
    if (!navigation || static_cast<std::size_t>(indexPath.item()) >= publishDataList_.size()) return;
    auto details = DetailsViewController::create();
    details->setCommodityDict(publishDataList_[static_cast<std::size_t>(indexPath.item())]);
    navigation->pushViewController(details, true);
}
