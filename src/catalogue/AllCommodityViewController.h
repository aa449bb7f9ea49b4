#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/PagedList.h"

#include <memory>
#include <optional>
#include <string>

// The all-products tab: categories on the left, the selected category's products page by page
// on the right (PRODUCT_ALL).
class AllCommodityViewController : public kit::ViewController,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate,
                                   public kit::CollectionViewDataSource,
                                   public kit::CollectionViewDelegate {
public:
    static std::shared_ptr<AllCommodityViewController> create();

    void headerRereshing();
    void footerRereshing();
    // A purchase went through: page 1 again.
    void reloadAllCommodityList();
    void addShopCartClick(kit::Button& sender);

    const kit::Json& shopTypeArr() const { return shopTypeArr_; }
    const kit::Json& commodityArr() const { return commodityArr_; }
    int selectIndex() const { return selectIndex_; }
    int page() const { return paged_.page(); }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return paged_.placeholderView(); }

    // Category list.
    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView&, kit::IndexPath) override { return 50; }
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

    // Product grid.
    int numberOfItems(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& collection,
                                                         kit::IndexPath indexPath) override;
    void didSelectItem(kit::CollectionView& collection, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initTableView();
    void initCollectionView();
    void startHeaderRefresh();
    void requestCommodityList(PagedList::Ticket ticket);
    void commodityListAnswered(PagedList::Ticket ticket, const Answer& answer);
    void requestState();

    kit::Json shopTypeArr_ = kit::Json::array({{{"name", "全部商品"}}});
    int selectIndex_ = 0;
    std::optional<int> lastIndexPath_;
    std::optional<std::string> selectType_;
    kit::Json commodityArr_ = kit::Json::array();
    PagedList paged_;
    bool requestSucceed_ = false;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::CollectionView> myCollectionView_;
    kit::Observation updateObservation_;
    kit::TimerHandle requestStateTimer_;
};
