#pragma once

#include "shop/LuckyNumberPopup.h"
#include "ui/HYSegmentedControl.h"
#include "ui/HYSegmentedControlDelegate.h"
#include "ui/LoadingView.h"
#include "ui/PagedList.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"

#include <array>
#include <memory>

// Another user's page, given the user's record (`img`, `nickname`, `u_id`): the header, then in
// three tabs that user's purchase records, wins and bask posts, each paged and kept while the
// page lives. A tab is fetched the first time it is shown and again only while it is empty; the
// tabs cannot change until shortly after a fetch has answered. From a row the viewer opens the
// draw page or the post, the lucky-number card with that user's numbers, or buys the period.
class UserDetailsViewController : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public HYSegmentedControlDelegate {
public:
    static constexpr const char* title = "个人中心";
    enum Tab { indentTab = 0, luckyTab = 1, baskTab = 2, tabCount = 3 };
    // The title strip takes touches again this long after a list answer.
    static constexpr double stripPause = 0.5;

    static std::shared_ptr<UserDetailsViewController> create();

    void setUserInfoDict(kit::Json userInfoDict);
    const kit::Json& userInfoDict() const { return userInfoDict_; }

    void segmentedControlSelectAtIndex(int index) override;
    void headerRereshing();
    void footerRereshing();
    void requestState();
    void addShopCartClick(int row);
    void luckyNumButtonClick(int row);
    void refreshOtherIndentPublish();
    void shopCartButtonClick();
    void leftItemClick();

    int selectIndex() const { return selectIndex_; }
    const kit::Json& list(int tab) const { return tabs_.at(static_cast<size_t>(tab)).list; }
    int page(int tab) const { return tabs_.at(static_cast<size_t>(tab)).paged.page(); }
    const std::shared_ptr<HYSegmentedControl>& mySegmentedControl() const { return mySegmentedControl_; }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return nullImageView_; }
    const std::shared_ptr<LuckyNumberPopup>& popup() const { return popup_; }

    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    struct TabList {
        kit::Json list = kit::Json::array();
        PagedList paged{PagedList::FailedRefresh::KeepsRows};
    };

    void initNav();
    void initHeader();
    void initUI();
    std::string userId() const;
    const kit::Json* recordAt(int row) const;
    void requestList(int tab, const PagedList::Ticket& ticket);
    void listArrived(int tab, const PagedList::Ticket& ticket, const Answer& answer);

    kit::Json userInfoDict_ = kit::Json::object();
    std::array<TabList, tabCount> tabs_{};
    int selectIndex_ = indentTab;
    bool isShowIndicator_ = false;

    std::shared_ptr<HYSegmentedControl> mySegmentedControl_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    std::shared_ptr<LuckyNumberPopup> popup_;
    kit::TimerHandle requestStateTimer_;
    kit::Observation refreshObservation_;
};
