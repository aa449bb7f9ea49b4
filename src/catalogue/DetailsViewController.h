#pragma once

#include "catalogue/DetailsLayout.h"
#include "catalogue/DrawResultView.h"
#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/Carousel.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/FirstLoadIndicator.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordTableSource.h"
#include "ui/SalesProgress.h"

#include <cstdint>
#include <memory>
#include <string>

class LuckyNumberPopup;

// The draw page of one period of one product: its pictures and title, how much is sold, the
// result block (the previous period's winner while this one sells; this period's countdown and
// then its winner once it is sold out), rows to past periods and bask posts, every purchase of
// the period, and a bottom bar to buy or to go to the product's running period.
class DetailsViewController : public HeaderedViewController {
public:
    DetailsViewController();
    static std::shared_ptr<DetailsViewController> create();
    // The draw page of the period `commodityDict` describes (see setCommodityDict).
    static std::shared_ptr<DetailsViewController> create(kit::Json commodityDict);
    // Pushes the draw page of `commodityDict` onto the stack `opener` is in.
    static void open(kit::ViewController& opener, kit::Json commodityDict);

    // The opener's record: it must carry `detail`, `pn_id`, `p_id` and `pro_no`.
    void setCommodityDict(kit::Json commodityDict) { commodityDict_ = std::move(commodityDict); }
    const kit::Json& commodityDict() const { return commodityDict_; }
    const kit::Json& commodityDetailsDict() const { return commodityDetailsDict_; }
    const kit::Json& commentList() const { return participants_->records(); }
    const DetailsLayout& layout() const { return layout_; }
    int page() const { return paged_.page(); }
    // The participants list is folded to its header.
    bool isTransform() const { return participants_->isFolded(); }

    // Controls.
    void shopCartButtonClick();
    void joinShopCartClick();
    void buyNowClick();
    void goNextPeriodClick();
    void pastPublishTap();
    void baskCommodityTap();
    void calculateButtonClick();
    void luckyNumButtonClick();
    void winnerHeadTap();
    void allJoinViewTap();
    // The page of the participant whose row was tapped.
    void participantTap(const kit::Json& participant, int row);
    void headerRereshing();
    void footerRereshing();

    // Views a user sees, by the names the page gives them.
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::View>& headTableView() const { return headTableView_; }
    const std::shared_ptr<kit::View>& headView() const { return headView_; }
    const std::shared_ptr<kit::View>& joinProView() const { return joinProView_; }
    // The result block, with the winner or the countdown.
    const std::shared_ptr<DrawResultView>& userView() const { return result_; }
    const std::shared_ptr<kit::View>& itemView() const { return itemView_; }
    const std::shared_ptr<kit::Label>& headTitleLabel() const { return headTitleLabel_; }
    const std::shared_ptr<kit::Label>& totalLabel() const { return totalLabel_; }
    const std::shared_ptr<kit::Label>& isJoinLabel() const { return sales_.joinedLabel(); }
    const std::shared_ptr<kit::Label>& surplusLabel() const { return sales_.remainLabel(); }
    const std::shared_ptr<HiProgressView>& progressView() const { return sales_.bar(); }
    const std::shared_ptr<kit::View>& shopBarView() const { return shopBarView_; }
    const std::shared_ptr<kit::View>& nextBarView() const { return nextBarView_; }
    const std::shared_ptr<kit::Label>& nextTitleLabel() const { return nextTitleLabel_; }
    const std::shared_ptr<kit::Carousel>& myImagePlayerView() const { return myImagePlayerView_; }
    const std::shared_ptr<LoadingView>& loadingView() const { return loading_.view(); }
    const std::shared_ptr<LuckyNumberPopup>& luckyNumberPopup() const { return popup_; }

protected:
    void buildContent() override;
    void viewDidDisappear(bool animated) override;

private:
    void initCartButton();
    void initUI();
    void initHeadView();
    void initResultBlock();
    void initItemView();
    void initParticipants();
    void initAddBuyView();
    void initRuleView();

    void requestParticipants(const PagedList::Ticket& ticket);
    void participantsArrived(const PagedList::Ticket& ticket, const Answer& answer);
    void requestCommodityDetails();
    void detailsArrived(const Answer& answer);
    void showFailure(const std::string& message, const std::string& button);

    void applyLayout(const kit::Json& answer);
    void showSale(const kit::Json& answer);
    void showNextPeriod(const kit::Json& answer);
    void countdownEnded();
    void startRefresh(PagedList::Source source);

    kit::Json commodityDict_ = kit::Json::object();
    kit::Json commodityDetailsDict_ = kit::Json::object();
    std::shared_ptr<RecordTableSource> participants_;
    PagedList paged_;
    DetailsLayout layout_;
    bool hasLeft_ = false;  // popped: timers and late answers do nothing more

    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::View> headTableView_;
    std::shared_ptr<kit::View> headView_;
    std::shared_ptr<kit::Carousel> myImagePlayerView_;
    std::shared_ptr<kit::Label> headTitleLabel_;
    std::shared_ptr<kit::View> joinProView_;
    std::shared_ptr<kit::Label> totalLabel_;
    SalesProgress sales_;
    std::shared_ptr<DrawResultView> result_;
    std::shared_ptr<kit::View> itemView_;
    std::shared_ptr<kit::View> shopBarView_;
    std::shared_ptr<kit::View> nextBarView_;
    std::shared_ptr<kit::Label> nextTitleLabel_;
    std::shared_ptr<kit::View> allJoinView_;
    std::shared_ptr<kit::ImageView> allJoinArrowImage_;
    FirstLoadIndicator loading_;
    std::shared_ptr<LuckyNumberPopup> popup_;
};
