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
#include <string>

// The periods in which the signed-in user bought shares, in three tabs (all, underway,
// announced), each paged and kept while the screen lives. From a row the user opens the draw
// page, the lucky-number card with their own numbers, or buys a selling period again. Opened by
// the user centre with its menu title, and by the payment screen as "抢单记录".
class IndentViewController : public kit::ViewController,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate,
                             public HYSegmentedControlDelegate {
public:
    static constexpr int tabCount = 3;
    // The title strip takes touches again this long after a list answer.
    static constexpr double stripPause = 0.5;

    static std::shared_ptr<IndentViewController> create(std::string titleStr);

    std::string titleStr;

    void segmentedControlSelectAtIndex(int index) override;
    void headerRereshing();
    void footerRereshing();
    void requestState();
    void addShopCartClick(int row);
    void luckyNumButtonClick(int row);
    void refreshSelfIndentPublish();
    void leftItemClick();

    int clickIndex() const { return clickIndex_; }
    // The loaded records and the page shown of tab `index`.
    const kit::Json& indentList(int index) const { return tabs_.at(static_cast<size_t>(index)).list; }
    int page(int index) const { return tabs_.at(static_cast<size_t>(index)).paged.page(); }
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
    struct Tab {
        const char* title;
        const char* type;  // `type` sent
        kit::Json list = kit::Json::array();
        PagedList paged{};
    };

    void initNav();
    void initUI();
    Tab& shownTab() { return tabs_[static_cast<size_t>(clickIndex_)]; }
    // The record at `row` of the tab shown; null past its end.
    const kit::Json* recordAt(int row) const;
    void requestIndentList(int tab, const PagedList::Ticket& ticket);
    void indentListArrived(int tab, const PagedList::Ticket& ticket, const Answer& answer);
    void busyChanged(bool busy);

    std::array<Tab, tabCount> tabs_{{{"全部", "all"}, {"进行中", "underway"}, {"已揭晓", "finish"}}};
    int clickIndex_ = 0;
    bool isShowIndicator_ = false;

    std::shared_ptr<HYSegmentedControl> mySegmentedControl_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::ImageView> nullImageView_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    std::shared_ptr<LuckyNumberPopup> popup_;
    kit::TimerHandle requestStateTimer_;
    kit::Observation refreshObservation_;
};
