/*
 * Runs the all-products tab: a category table on the left and a paged product grid on the right,
 * fed by PRODUCT_ALL. Each request sends the chosen category id, the user id and the page number.
 * Each answer fills the grid from its "pro" array and replaces the category list with its "type"
 * array. Choosing another category, or an UpdateAllCommodityList notification, starts again from
 * page 1. While a request runs, the whole view ignores touches until answerSettled gives them
 * back. A product's cart button starts a fly-to-cart animation from that row's picture.
 */
#include "catalogue/AllCommodityViewController.h"

#include "catalogue/AllCommodityCell.h"
#include "catalogue/CatalogueNotifications.h"
#include "catalogue/DetailsViewController.h"
#include "catalogue/FlyToCart.h"
#include "catalogue/ReducedModeFilter.h"
#include "catalogue/ShopTypeCell.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/Screen.h"
#include "kit/ui/WeakAction.h"
#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "shop/ShopNotifications.h"
#include "ui/CommodityRecord.h"
#include "ui/ListRefresh.h"
#include "ui/Style.h"

#include <string>

namespace {

double screenWidth() { return kit::Screen::main().width(); }
double screenHeight() { return kit::Screen::main().height(); }

kit::FlowLayout productLayout() {
    kit::FlowLayout layout;
    // The grid starts at x = 90 and is 100 narrower than the screen, leaving 10 on the right; rows
    // are 80 high and 5 apart.
    layout.itemSize = {screenWidth() - 100, 80};
    layout.minimumLineSpacing = 5;
    return layout;
}

}  // namespace

AllCommodityViewController::AllCommodityViewController()
    : PagedListViewController({.title = "全部商品",
                               .background = Palette::screenBackground(),
                               .shape = Shape::grid,
                               .tabRoot = true,
                               .busyUntilFirstAnswer = false,
                               .listFrame = kit::Rect{90, 64, screenWidth() - 100, screenHeight() - 114},
                               .layout = productLayout()}) {}

std::shared_ptr<AllCommodityViewController> AllCommodityViewController::create() {
    return std::make_shared<AllCommodityViewController>();
}

void AllCommodityViewController::buildContent() {
    // The category table must exist before any answer arrives, because pageMerged writes
    // categories_ and reloads myTableView_.
    initTableView();
    PagedListViewController::buildContent();
    myCollectionView()->setShowsVerticalScrollIndicator(false);
    // Before the view exists there is no list to reload: its first load fetches page 1 anyway.
    updateObservation_ = kit::NotificationCenter::defaultCenter().observe(
        ShopNotifications::UpdateAllCommodityList,
        kit::weakAction(weakAs<AllCommodityViewController>(), &AllCommodityViewController::reloadAllCommodityList));
}

void AllCommodityViewController::viewWillAppear(bool) {
    // requestSucceed_ starts false and is false while a request runs, so this refreshes only when
    // an empty grid follows a settled answer.
    if (records().empty() && requestSucceed_) startHeaderRefresh();
}

void AllCommodityViewController::initTableView() {
    myTableView_ = kit::TableView::create({0, 64, 80, screenHeight() - 114});
    myTableView_->setBackgroundColor(kit::Color::white());
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setRowHeight(50);
    const auto self = weakAs<AllCommodityViewController>();
    categories_ = RecordTableSource::of<ShopTypeCell>(kit::weakAction(self, &AllCommodityViewController::showCategory));
    // This single placeholder row stays until the first answer with a "pro" array replaces the
    // list with its "type" records.
    categories_->records() = kit::Json::array({{{"name", "全部商品"}}});
    categories_->onSelect = kit::weakAction(self, &AllCommodityViewController::selectCategory);
    categories_->attach(*myTableView_);
    view()->addSubview(myTableView_);
}

std::vector<PagedListViewController::List> AllCommodityViewController::makeLists() {
    const auto self = weakAs<AllCommodityViewController>();
    auto products =
        RecordGridSource::of<AllCommodityCell>(kit::weakAction(self, &AllCommodityViewController::showProduct));
    products->onSelect = kit::weakAction(self, [](AllCommodityViewController& screen, const kit::Json& product, int) {
        DetailsViewController::open(screen, product);
    });
    return {{.items = std::move(products)}};
}

void AllCommodityViewController::startHeaderRefresh() {
    // A new category or a purchase always gets its own page 1.
    refreshAfterChange(*myCollectionView(), kit::weakAction(weakAs<AllCommodityViewController>(),
                                                            &AllCommodityViewController::headerRereshing));
}

void AllCommodityViewController::reloadAllCommodityList() { startHeaderRefresh(); }

void AllCommodityViewController::requestSent(int) {
    view()->setUserInteractionEnabled(false);
    requestSucceed_ = false;
}

std::optional<PagedListViewController::PageRequest> AllCommodityViewController::pageRequest(int, int page) {
    // Until a category is chosen, pt_id is sent as empty text.
    if (!selectType_) selectType_ = "";
    return PageRequest{&endpoints::PRODUCT_ALL,
                       {{"pt_id", *selectType_}, {"u_id", SignedInUser::useridText()}, {"PIN", std::to_string(page)}}};
}

std::optional<kit::Json> AllCommodityViewController::recordsIn(int, const kit::Json* answer) {
    // No answer brings no records.
    if (!answer) return std::nullopt;
    // The page is the answer's `pro`; an answer without one brings no page.
    return CommodityRecord::recordsOf(*answer, "pro");
}

kit::Json AllCommodityViewController::shownOf(int, const kit::Json& records) {
    return AppConfig::isReducedMode() ? ReducedModeFilter::keepProducts(records) : records;
}

void AllCommodityViewController::pageMerged(int, PagedList::Outcome, const kit::Json* answer) {
    // The categories are replaced only when the answer holds a "pro" array; any other answer
    // leaves the table as it was.
    const bool hasPage = answer && answer->is_object() && answer->contains("pro") && (*answer)["pro"].is_array();
    if (!hasPage) return;
    // The new list replaces the old one wholesale, so the highlight stays on row selectIndex_ by
    // position.
    categories_->records() = CommodityRecord::recordsOf(*answer, "type");
    myTableView_->reloadData();
}

void AllCommodityViewController::answerSettled() {
    // pages(0) is the only list; while it still loads, touches stay off and requestSucceed_ stays
    // false.
    if (pages(0).isLoading()) return;
    requestSucceed_ = true;
    view()->setUserInteractionEnabled(true);
}

void AllCommodityViewController::showCategory(ShopTypeCell& cell, const kit::Json& category, int row) {
    cell.setShopTypeTitle(kit::displayText(category, "name"), row == selectIndex_);
}

void AllCommodityViewController::selectCategory(const kit::Json& category, int row) {
    // An empty lastIndexPath_ counts as row 0, so tapping the first row before any other choice
    // does nothing, and tapping the current row again does nothing either.
    if (row == lastIndexPath_.value_or(0)) return;
    selectIndex_ = row;
    lastIndexPath_ = row;
    myTableView_->reloadData();
    // The category's pt_id becomes the filter for page 1 and for every later page.
    selectType_ = kit::displayText(category, "pt_id");
    startHeaderRefresh();
}

void AllCommodityViewController::showProduct(AllCommodityCell& cell, const kit::Json& product, int) {
    cell.setCommodityInfo(product, AppConfig::isReducedMode());
    // The handler is set again each time a cell is shown, so a reused cell's button always reaches
    // this screen; the handler finds the row from the button itself.
    cell.buyButton()->onTap =
        kit::weakAction(weakAs<AllCommodityViewController>(), &AllCommodityViewController::addShopCartClick);
}

void AllCommodityViewController::addShopCartClick(kit::Button& sender) {
    // Only a button whose superview is an AllCommodityCell goes on; any other sender is ignored.
    auto cell = std::dynamic_pointer_cast<AllCommodityCell>(sender.superview());
    if (!cell) return;
    auto indexPath = myCollectionView()->indexPathForCell(*cell);
    const kit::Json& products = records();
    // A cell with no index path, or with an item past the current records, starts nothing.
    if (!indexPath || static_cast<std::size_t>(indexPath->item()) >= products.size()) return;
    // The cell's frame is converted into the grid's superview, so the flying picture, a scaled(60)
    // square, starts 10 in from the row's top-left corner.
    const kit::Rect place = myCollectionView()->convertRect(cell->frame(), myCollectionView()->superview().get());
    const double side = scaled(60);
    FlyToCart::start(*this, *cell->commodityImage(), {place.x + 10, place.y + 10, side, side},
                     products[static_cast<std::size_t>(indexPath->item())]);
}
