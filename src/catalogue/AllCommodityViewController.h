#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordGridSource.h"
#include "ui/RecordTableSource.h"

#include <memory>
#include <optional>
#include <string>

class AllCommodityCell;
class ShopTypeCell;

// The all-products tab: categories on the left, the selected category's products page by page
// on the right (PRODUCT_ALL).
class AllCommodityViewController : public HeaderedViewController {
public:
    AllCommodityViewController();
    static std::shared_ptr<AllCommodityViewController> create();

    void headerRereshing();
    void footerRereshing();
    // A purchase went through: page 1 again.
    void reloadAllCommodityList();
    void addShopCartClick(kit::Button& sender);

    const kit::Json& shopTypeArr() const { return categories_->records(); }
    const kit::Json& commodityArr() const { return products_->records(); }
    int selectIndex() const { return selectIndex_; }
    int page() const { return paged_.page(); }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return paged_.placeholderView(); }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    void initTableView();
    void initCollectionView();
    void showCategory(ShopTypeCell& cell, const kit::Json& category, int row);
    void selectCategory(const kit::Json& category, int row);
    void showProduct(AllCommodityCell& cell, const kit::Json& product, int item);
    void startHeaderRefresh();
    void requestCommodityList(PagedList::Ticket ticket);
    void commodityListAnswered(PagedList::Ticket ticket, const Answer& answer);
    void requestState();

    std::shared_ptr<RecordTableSource> categories_;
    int selectIndex_ = 0;
    std::optional<int> lastIndexPath_;
    std::optional<std::string> selectType_;
    std::shared_ptr<RecordGridSource> products_;
    PagedList paged_;
    bool requestSucceed_ = false;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::CollectionView> myCollectionView_;
    kit::Observation updateObservation_;
    kit::TimerHandle requestStateTimer_;
};
