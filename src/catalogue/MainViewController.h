#pragma once

#include "catalogue/HomeSections.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/Button.h"
#include "kit/ui/Carousel.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"

#include <memory>

// The home tab: banners, the latest announcements with their countdowns, the no-win-no-charge
// list and the hot list, all from one PRODUCT_INDEX request.
class MainViewController : public kit::ViewController,
                           public kit::CollectionViewDataSource,
                           public kit::CollectionViewDelegate {
public:
    static std::shared_ptr<MainViewController> create();

    // Pull-down and the other reloads.
    void headerRereshing();
    void requestCommodityList();
    // The notice of a new cipher ("again") or of a tile whose countdown ended ("0" to "2").
    void refreshMainPulishCell(const kit::Json& object);

    // Controls of the grid.
    void publishViewTapped(int tag);
    void addShopCartClick(kit::Button& sender);
    void ruleButtonClick();
    void rightItemClick();
    void morePublishClick();
    void cycleScrollViewDidSelectItemAtIndex(int index);

    const HomeSections& sections() const { return sections_; }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return nullImageView_; }
    const std::shared_ptr<kit::Carousel>& myImagePlayerView() const { return myImagePlayerView_; }
    const std::shared_ptr<kit::View>& moreView() const { return moreView_; }
    bool isRequest() const { return isRequest_; }

    // Grid data source and delegate.
    int numberOfSections(kit::CollectionView&) override { return HomeSections::Count; }
    int numberOfItems(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& collection,
                                                         kit::IndexPath indexPath) override;
    std::shared_ptr<kit::ReusableView> viewForSupplementary(kit::CollectionView& collection,
                                                            kit::LayoutAttributes::Kind kind,
                                                            kit::IndexPath indexPath) override;
    kit::Size sizeForItem(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    double minimumLineSpacing(kit::CollectionView&, int) override { return 2; }
    double minimumInteritemSpacing(kit::CollectionView&, int) override { return 1; }
    double headerHeight(kit::CollectionView& collection, int section) override;
    double footerHeight(kit::CollectionView&, int) override { return 0; }
    kit::EdgeInsets insetForSection(kit::CollectionView&, int) override { return {}; }
    void didSelectItem(kit::CollectionView& collection, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void initNav();
    void initCollectionView();
    void commodityListAnswered(const Answer& answer);
    // The "again" reload: whatever the pull-down control is doing, the lists load with the new
    // cipher while they hold no banner.
    void reloadForNewCipher();
    void requestState() { requestSucceed_ = true; }
    std::shared_ptr<kit::ReusableView> bannerHeader();
    void buildMoreView();

    HomeSections sections_;
    bool isRequest_ = false;
    bool requestSucceed_ = false;
    bool isRefreshList_ = false;
    // A new cipher arrived while a request was out (perhaps one sent without it): the lists
    // load again once that request has ended, if they still hold no banner.
    bool againAfterRequest_ = false;
    int topYPos_ = 0;
    std::shared_ptr<kit::CollectionView> myCollectionView_;
    std::shared_ptr<kit::Carousel> myImagePlayerView_;
    std::shared_ptr<kit::View> moreView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
    kit::Observation refreshObservation_;
    kit::TimerHandle requestStateTimer_;
};
