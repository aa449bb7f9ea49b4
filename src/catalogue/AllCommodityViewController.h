#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/Button.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "ui/PagedListViewController.h"
#include "ui/RecordTableSource.h"

#include <memory>
#include <optional>
#include <string>

class AllCommodityCell;
class ShopTypeCell;

// The all-products tab: categories on the left, the selected category's products page by page
// on the right (PRODUCT_ALL).
class AllCommodityViewController : public PagedListViewController {
public:
    AllCommodityViewController();
    static std::shared_ptr<AllCommodityViewController> create();

    // A purchase went through: page 1 again.
    void reloadAllCommodityList();
    void addShopCartClick(kit::Button& sender);

    const kit::Json& shopTypeArr() const { return categories_->records(); }
    const kit::Json& commodityArr() const { return records(); }
    int selectIndex() const { return selectIndex_; }
    // The categories; the products are the grid.
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
    std::optional<kit::Json> recordsIn(int tab, const kit::Json* answer) override;
    kit::Json shownOf(int tab, const kit::Json& records) override;
    void requestSent(int tab) override;
    // Once no request is left in flight: touches come back and the list counts as loaded.
    void answerSettled() override;
    void pageMerged(int tab, PagedList::Outcome outcome, const kit::Json* answer) override;

private:
    void initTableView();
    void showCategory(ShopTypeCell& cell, const kit::Json& category, int row);
    void selectCategory(const kit::Json& category, int row);
    void showProduct(AllCommodityCell& cell, const kit::Json& product, int item);
    void startHeaderRefresh();

    std::shared_ptr<RecordTableSource> categories_;
    int selectIndex_ = 0;
    std::optional<int> lastIndexPath_;
    std::optional<std::string> selectType_;
    bool requestSucceed_ = false;
    std::shared_ptr<kit::TableView> myTableView_;
    kit::Observation updateObservation_;
};
