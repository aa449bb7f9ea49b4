/*
 * Runs the home tab: a red title bar over a collection view whose counts, sizes, headers and
 * records all come from sections_, with this controller as data source and delegate. Content comes
 * from one signed PRODUCT_INDEX request at a time, guarded by isRequest_; its answer fills
 * sections_, reloads the grid and ends the pull-down control. Announcement tiles post
 * refreshMainPulishCell when their countdowns end; that notice either reloads the announcement
 * item or requests the list again. The text "again" asks for a reload with a new cipher, which
 * waits for any running request. requestSucceed_ turns true 0.5 s after an answer, and from then
 * on each appearance starts a pull-down refresh.
 */
#include "catalogue/MainViewController.h"

#include "catalogue/AllCommodityCell.h"
#include "catalogue/BannerHeaderCell.h"
#include "catalogue/CatalogueNotifications.h"
#include "catalogue/CommodityCell.h"
#include "catalogue/CommodityHeaderCell.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/FlyToCart.h"
#include "catalogue/MainPublishCell.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"
#include "ui/PagedList.h"
#include "ui/ShopTab.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

#include <cmath>
#include <utility>

namespace {

double screenWidth() { return kit::Screen::main().width(); }
double screenHeight() { return kit::Screen::main().height(); }

}  // namespace

std::shared_ptr<MainViewController> MainViewController::create() { return std::make_shared<MainViewController>(); }

void MainViewController::viewDidLoad() {
    view()->setBackgroundColor(Palette::screenBackground());
    initNav();
    initCollectionView();
    // The observation is held in a member so it lasts as long as the controller, and the weak
    // action avoids keeping the controller alive.
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        CatalogueNotifications::refreshMainPulishCell,
        kit::weakAction(weakAs<MainViewController>(), &MainViewController::refreshMainPulishCell));
}

void MainViewController::viewWillAppear(bool) {
    // Before the first answer's 0.5 s timer, and while a request runs, requestSucceed_ is false
    // and appearing starts nothing.
    if (requestSucceed_) myCollectionView_->refreshHeader()->beginRefreshing();
}

void MainViewController::initNav() {
    // With topYPos_ at its default 0 the bar is 64 high, and the 89-wide title image sits at x
    // (width - 89) / 2.
    auto bar = kit::View::create({0, 0, screenWidth(), 64.0 - topYPos_});
    bar->setBackgroundColor(Palette::headerRed());
    bar->addSubview(kit::ImageView::create({(screenWidth() - 89) / 2, 28.0 - topYPos_, 89, 30}, "hometitle"));
    view()->addSubview(bar);
}

void MainViewController::initCollectionView() {
    // Starts under the 64-point bar and is screenHeight - 114 tall, so it ends 50 points above the
    // screen bottom: on a 667-point screen it covers y 64 to 617.
    myCollectionView_ = kit::CollectionView::create({0, 64.0 - topYPos_, screenWidth(), screenHeight() - 114});
    myCollectionView_->setShowsVerticalScrollIndicator(false);
    myCollectionView_->setAlwaysBounceVertical(true);
    myCollectionView_->registerCell(MainPublishCell::identifier,
                                    [](kit::Rect frame) { return MainPublishCell::create(frame); });
    myCollectionView_->registerCell(AllCommodityCell::identifier,
                                    [](kit::Rect frame) { return AllCommodityCell::create(frame); });
    myCollectionView_->registerCell(CommodityCell::identifier,
                                    [](kit::Rect frame) { return CommodityCell::create(frame); });
    myCollectionView_->registerSupplementary(CommodityHeaderCell::identifier,
                                             [](kit::Rect frame) { return CommodityHeaderCell::create(frame); });
    // Both header kinds are BannerHeaderCell, built with the identifier they were dequeued under.
    for (const char* identifier : {BannerHeaderCell::bannerIdentifier, BannerHeaderCell::nullIdentifier})
        myCollectionView_->registerSupplementary(identifier, [identifier](kit::Rect frame) {
            return std::make_shared<BannerHeaderCell>(identifier, frame);
        });
    const auto self = weakAs<MainViewController>();
    myCollectionView_->setDataSource(self);
    myCollectionView_->setDelegate(self);
    myCollectionView_->setRefreshHeader(kit::RefreshHeader::create(
        kit::weakAction(weakAs<MainViewController>(), &MainViewController::headerRereshing)));
    view()->addSubview(myCollectionView_);

    nullImageView_ = PagedList::makePlaceholder(*myCollectionView_);
    myCollectionView_->addSubview(nullImageView_);

    // The first load is sent only when a signing key exists; otherwise the lists stay empty until
    // a later request, such as one from the "again" notice.
    if (SignedRequest::signingKey()) requestCommodityList();
}

void MainViewController::headerRereshing() { requestCommodityList(); }

void MainViewController::requestCommodityList() {
    // Only one request runs at a time; a call during a request is dropped, and its answer serves
    // both.
    if (isRequest_) return;
    isRequest_ = true;
    // Cleared so viewWillAppear starts no refresh until 0.5 s after this request is answered.
    requestSucceed_ = false;
    SignedRequest::send(endpoints::PRODUCT_INDEX, {},
                        kit::weakAction(weakAs<MainViewController>(), &MainViewController::commodityListAnswered));
}

void MainViewController::commodityListAnswered(const Answer& answer) {
    isRequest_ = false;
    // The new timer handle replaces the previous one in requestStateTimer_.
    requestStateTimer_ = kit::RunLoop::main().after(
        0.5, kit::weakAction(weakAs<MainViewController>(), &MainViewController::requestState));
    // An answer without JSON leaves the previous sections as they are; the placeholder and grid
    // are still refreshed below.
    if (const kit::Json* json = answer.json()) sections_.apply(*json, AppConfig::isReducedMode());
    nullImageView_->setImageNamed(PagedList::emptyImage);
    // The empty-list image shows only while sections_ holds nothing.
    nullImageView_->setHidden(!sections_.isEmpty());
    myCollectionView_->reloadData();
    // A pull-down while a silent reload ran joined that reload: its header is ended here too.
    isRefreshList_ = false;
    myCollectionView_->refreshHeader()->endRefreshing();
    // exchange reads and clears the flag in one step, so a deferred "again" runs once, after
    // isRequest_ has been cleared.
    if (std::exchange(againAfterRequest_, false)) reloadForNewCipher();
}

void MainViewController::reloadForNewCipher() {
    // Lists that already have banners count as loaded with the new cipher, and nothing is sent.
    if (!sections_.bannerlist().empty()) return;
    // A request is out: the reload is deferred until commodityListAnswered.
    if (isRequest_) {
        againAfterRequest_ = true;
        return;
    }
    isRefreshList_ = true;
    requestCommodityList();
}

void MainViewController::refreshMainPulishCell(const kit::Json& object) {
    const std::string text = kit::textOf(object);
    // The "again" text comes from the cipher notice rather than from a tile.
    if (text == "again") return reloadForNewCipher();
    // A countdown that outlived a shorter reload names a tile the list no longer has.
    const long long index = kit::longValue(std::string_view(text));
    const kit::Json& publishList = sections_.publishList();
    if (index < 0 || static_cast<std::size_t>(index) >= publishList.size()) return;
    // If the record still has no winner, the whole list is fetched again to learn it; otherwise
    // only item 0 of the announcements section, the cell holding all three tiles, is reloaded.
    if (!CommodityRecord::hasWinner(publishList[static_cast<std::size_t>(index)])) {
        isRefreshList_ = true;
        requestCommodityList();
    } else {
        myCollectionView_->reloadItems({kit::IndexPath::forItem(0, HomeSections::Announcements)});
    }
}

int MainViewController::numberOfItems(kit::CollectionView&, int section) {
    return static_cast<int>(sections_.itemCount(section));
}

std::shared_ptr<kit::CollectionViewCell> MainViewController::cellForItem(kit::CollectionView& collection,
                                                                         kit::IndexPath indexPath) {
    const bool reducedMode = AppConfig::isReducedMode();
    const auto weak = weakAs<MainViewController>();
    auto onBuy = kit::weakAction(weak, &MainViewController::addShopCartClick);
    // The announcement section has a single item, and one MainPublishCell shows the whole publish
    // list.
    if (indexPath.section == HomeSections::Announcements) {
        auto cell = collection.dequeueReusableCell<MainPublishCell>(MainPublishCell::identifier);
        cell->setBackgroundColor(kit::Color::white());
        cell->setPublishInfo(sections_.publishList(), reducedMode);
        for (int tile = 0; tile < MainPublishCell::tileCount; ++tile) {
            const auto& tileView = cell->tileView(tile);
            // Cells are reused, so each tile gets its recognizer once; it passes the tile's tag
            // rather than a record, which keeps it valid for whatever the tile shows later.
            if (!tileView->hasTapRecognizers())
                tileView->addTapRecognizer(
                    kit::weakAction(weak, &MainViewController::publishViewTapped, tileView->tag()));
        }
        return cell;
    }
    const kit::Json record = sections_.productAt(indexPath.section, static_cast<std::size_t>(indexPath.item()));
    if (indexPath.section == HomeSections::NoWinNoCharge) {
        auto cell = collection.dequeueReusableCell<AllCommodityCell>(AllCommodityCell::identifier);
        cell->setCommodityInfo(record, reducedMode);
        cell->buyButton()->onTap = onBuy;
        return cell;
    }
    auto cell = collection.dequeueReusableCell<CommodityCell>(CommodityCell::identifier);
    cell->setCommodityInfo(record, reducedMode);
    cell->buyButton()->onTap = onBuy;
    return cell;
}

std::shared_ptr<kit::ReusableView> MainViewController::viewForSupplementary(kit::CollectionView& collection,
                                                                            kit::LayoutAttributes::Kind kind,
                                                                            kit::IndexPath indexPath) {
    // Only headers are supplied; footer height is 0, so other kinds get nothing.
    if (kind != kit::LayoutAttributes::Kind::Header) return nullptr;
    std::shared_ptr<kit::ReusableView> header;
    const int section = indexPath.section;
    if (section == HomeSections::Announcements) {
        header = bannerHeader();
    } else if (sections_.itemCount(section) == 0) {
        header = collection.dequeueReusableSupplementary(BannerHeaderCell::nullIdentifier);
    } else {
        auto commodityHeader = std::dynamic_pointer_cast<CommodityHeaderCell>(
            collection.dequeueReusableSupplementary(CommodityHeaderCell::identifier));
        const auto weak = weakAs<MainViewController>();
        if (section == HomeSections::NoWinNoCharge) {
            commodityHeader->setHeaderTitle(AppConfig::freeTitle(), section);
            commodityHeader->ruleButton()->onTap = kit::weakAction(weak, &MainViewController::ruleButtonClick);
        } else {
            commodityHeader->setHeaderTitle("今日热门", section);
            commodityHeader->moreButton()->onTap = kit::weakAction(weak, &MainViewController::rightItemClick);
        }
        header = commodityHeader;
    }
    // header stays null when bannerHeader could not dequeue one.
    if (header) header->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    return header;
}

// Builds the top header: the carousel is created once and refilled from the banners. With no
// banners it collapses to height 0 and the announcement strip moves up by the truncated carousel
// height, giving y = scaled(146) - trunc(bannerHeight(W)).
std::shared_ptr<kit::ReusableView> MainViewController::bannerHeader() {
    auto header = myCollectionView_->dequeueReusableSupplementary(BannerHeaderCell::bannerIdentifier);
    if (!header) return nullptr;
    const double W = screenWidth();
    const double carouselHeight = HomeSections::bannerHeight(W);
    double lostHeight = 0;
    if (!sections_.bannerlist().empty()) {
        if (!myImagePlayerView_) {
            myImagePlayerView_ = kit::Carousel::create({0, 0, W, carouselHeight});
            myImagePlayerView_->onSelect =
                kit::weakAction(weakAs<MainViewController>(), &MainViewController::cycleScrollViewDidSelectItemAtIndex);
        }
        myImagePlayerView_->setFrame({0, 0, W, carouselHeight});
        std::vector<std::string> pictures;
        for (const kit::Json& banner : sections_.bannerlist())
            pictures.push_back(kit::displayText(banner, "banner_img"));
        myImagePlayerView_->setImageURLs(std::move(pictures));
        header->addSubview(myImagePlayerView_);
    } else {
        if (myImagePlayerView_) myImagePlayerView_->setFrame({0, 0, W, 0});
        lostHeight = std::trunc(carouselHeight);
    }
    buildMoreView();
    header->addSubview(moreView_);
    moreView_->setFrame({0, scaled(146) - lostHeight, W, 39.5});
    // The strip leading to the full announcement tab is hidden while there are no announcements.
    moreView_->setHidden(sections_.publishList().empty());
    return header;
}

void MainViewController::buildMoreView() {
    // Built only on the first header; later calls reuse the same view.
    if (moreView_) return;
    const double W = screenWidth();
    moreView_ = kit::View::create();
    moreView_->setIdentifier("morePublish");  // its title is a picture
    moreView_->setBackgroundColor(kit::Color::white());
    moreView_->addTapRecognizer(kit::weakAction(weakAs<MainViewController>(), &MainViewController::morePublishClick));
    auto label = styledLabel({10, 10, 100, 20}, kit::Font::system(14), kit::Color::black(0.6));
    moreView_->addSubview(label);
    moreView_->addSubview(kit::ImageView::create({0, 0, 67, 40}, "main_new"));
    moreView_->addSubview(kit::ImageView::create({W - 40, 5, 30, 30}, "more_arrow"));
    // A 1-point rule at y 38.5 forms the bottom edge of the 39.5-high strip.
    auto rule = kit::View::create({0, 38.5, W, 1});
    rule->setBackgroundColor(kit::Color::black(0.1));
    moreView_->addSubview(rule);
}

kit::Size MainViewController::sizeForItem(kit::CollectionView&, kit::IndexPath indexPath) {
    const auto size = sections_.itemSize(indexPath.section, screenWidth());
    return {size.width, size.height};
}

double MainViewController::headerHeight(kit::CollectionView&, int section) {
    return sections_.headerSize(section, screenWidth()).height;
}

void MainViewController::didSelectItem(kit::CollectionView&, kit::IndexPath indexPath) {
    // productAt supplies the record; a null record selects nothing.
    const kit::Json record = sections_.productAt(indexPath.section, static_cast<std::size_t>(indexPath.item()));
    if (!record.is_null()) DetailsViewController::open(*this, record);
}

void MainViewController::publishViewTapped(int tag) {
    // Tags start at firstTileTag, so tag 55551 is index 1; the bounds check covers a list that
    // shrank after the recognizer was added.
    const int index = tag - MainPublishCell::firstTileTag;
    const kit::Json& publishList = sections_.publishList();
    if (index >= 0 && static_cast<std::size_t>(index) < publishList.size())
        DetailsViewController::open(*this, publishList[static_cast<std::size_t>(index)]);
}

void MainViewController::addShopCartClick(kit::Button& sender) {
    // The button's superview is treated as the cell; a view the grid does not know yields no index
    // path and nothing happens.
    auto cell = sender.superview();
    if (!cell) return;
    auto indexPath = myCollectionView_->indexPathForCell(*cell);
    if (!indexPath) return;
    kit::Json record = sections_.productAt(indexPath->section, static_cast<std::size_t>(indexPath->item()));
    if (record.is_null()) return;
    std::shared_ptr<kit::ImageView> picture;
    // Only the two product cell types have a picture to fly; any other cell ends the action.
    if (auto product = std::dynamic_pointer_cast<CommodityCell>(cell))
        picture = product->commodityImage();
    else if (auto row = std::dynamic_pointer_cast<AllCommodityCell>(cell))
        picture = row->commodityImage();
    if (!picture) return;

    // The cell frame is converted into the coordinates of the collection view's parent, and the
    // flight starts 10 points inside it, with a 60 x 60 size (scaled) for no-win-no-charge rows
    // and 167.5 x 145 (scaled) for the others.
    const kit::Rect place = myCollectionView_->convertRect(cell->frame(), myCollectionView_->superview().get());
    const kit::Size size = indexPath->section == HomeSections::NoWinNoCharge ? kit::Size{scaled(60), scaled(60)}
                                                                             : kit::Size{scaled(167.5), scaled(145)};
    FlyToCart::start(*this, *picture, {place.x + 10, place.y + 10, size.width, size.height}, std::move(record));
}

void MainViewController::ruleButtonClick() {
    // Shows the rule text from AppConfig in a one-button dialog with a left-aligned message.
    auto dialog = CustomDialogView::create("温馨提示", AppConfig::missRule(), {"确定"});
    dialog->msgLabel()->setTextAlignment(kit::TextAlignment::Left);
    dialog->showWithCompletion(nullptr);
}

void MainViewController::rightItemClick() {
    // Does nothing when the controller is not inside a tab bar controller.
    if (auto tabs = tabBarController()) selectTab(*tabs, ShopTab::allProducts);
}

void MainViewController::morePublishClick() {
    if (auto tabs = tabBarController()) selectTab(*tabs, ShopTab::latestAnnounced);
}

void MainViewController::cycleScrollViewDidSelectItemAtIndex(int index) {
    const kit::Json& banners = sections_.bannerlist();
    // Out-of-range carousel indexes are ignored.
    if (index < 0 || static_cast<std::size_t>(index) >= banners.size()) return;
    const kit::Json& banner = banners[static_cast<std::size_t>(index)];
    // Banners of type "app" open their url outside the app; every other banner opens the details
    // screen with the banner record itself.
    if (kit::textOf(banner, "type") == "app")
        kit::Application::shared().openOutsideURL(kit::displayText(banner, "url"));
    else
        DetailsViewController::open(*this, banner);
}
