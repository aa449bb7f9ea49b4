#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordGridSource.h"

#include <memory>

// The latest-announced tab: a two-column grid of announced (or about to be announced) periods,
// page by page from PRODUCT_NEWANNOUNCE, each tile counting down to its announcement.
class PublishViewController : public HeaderedViewController {
public:
    PublishViewController();
    static std::shared_ptr<PublishViewController> create();

    void headerRereshing();
    void footerRereshing();
    // A tile's countdown ended; the object is the tile index as text.
    void refreshPublishData(const kit::Json& object);

    const kit::Json& publishDataList() const { return tiles_->records(); }
    int page() const { return paged_.page(); }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return myCollectionView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return paged_.placeholderView(); }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    void initUI();
    void silentReload();
    void requestNewPublishList(PagedList::Ticket ticket);
    void publishListAnswered(PagedList::Ticket ticket, const Answer& answer);

    std::shared_ptr<RecordGridSource> tiles_;
    PagedList paged_;
    bool requestSucceed_ = false;
    std::shared_ptr<kit::CollectionView> myCollectionView_;
    kit::Observation refreshObservation_;
    kit::TimerHandle requestStateTimer_;
};
