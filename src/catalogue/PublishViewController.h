#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "ui/PagedListViewController.h"

#include <memory>

// The latest-announced tab: a two-column grid of announced (or about to be announced) periods,
// page by page from PRODUCT_NEWANNOUNCE, each tile counting down to its announcement.
class PublishViewController : public PagedListViewController {
public:
    PublishViewController();
    static std::shared_ptr<PublishViewController> create();

    // A tile's countdown ended; the object is the tile index as text.
    void refreshPublishData(const kit::Json& object);

    const kit::Json& publishDataList() const { return records(); }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
    kit::Json shownOf(int tab, const kit::Json& records) override;
    void requestSent(int tab) override;
    void answerSettled() override { requestSucceed_ = true; }

    bool requestSucceed_ = false;
    kit::Observation refreshObservation_;
};
