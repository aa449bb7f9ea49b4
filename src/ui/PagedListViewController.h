#pragma once

#include "net/Endpoint.h"
#include "net/SignedRequest.h"
#include "ui/FirstLoadIndicator.h"
#include "ui/HYSegmentedControl.h"
#include "ui/HYSegmentedControlDelegate.h"
#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordGridSource.h"
#include "ui/RecordTableSource.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/FlowLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Every list screen: records under the header, page by page, pulled down for page 1 and (unless
// it says not) up for the next, each answer merged as PagedList says and the list's placeholder
// following PagedList. Its settings say whether it shows a table or a grid, with a title strip of
// tabs (each its own paged list, kept while the screen lives, fetched when first shown and again
// only while empty) or one list, as a tab's root or pushed over one (hiding the tab bar when
// pushed), and whether a failed refresh keeps the rows.
// A subclass names its lists (their cells), the request for a page and its settings.
class PagedListViewController : public HeaderedViewController, public HYSegmentedControlDelegate {
public:
    // The strip takes no touches from a request until this long after its answer, so that an
    // answer is always shown in the tab that asked; answerSettled runs then too.
    static constexpr double stripPause = 0.5;

    enum class Shape { table, grid };

    struct Settings {
        std::string title;
        kit::Color background;
        Shape shape = Shape::table;
        // The strip's titles, one per list; none for a screen of one list.
        std::vector<std::string> tabs{};
        bool tabRoot = false;
        PagedList::FailedRefresh failedRefresh = PagedList::FailedRefresh::EmptiesRows;
        bool pagesUp = true;  // a load-more footer asks for the next page
        // Until the first answer the list hides and the busy indicator spins; otherwise the list
        // shows at once, its placeholder with the loading picture.
        bool busyUntilFirstAnswer = true;
        // Where the list lies; by default all the screen under the header, block and strip.
        std::optional<kit::Rect> listFrame{};
        kit::FlowLayout layout{};    // the grid's
        double blockHeight = 0;      // the screen's own block between the header and the strip
        double placeholderDrop = 0;  // how much lower than on other lists the empty picture sits
    };

    // One list: a table's rows, as high as rowHeight unless they say, or a grid's items.
    struct List {
        std::shared_ptr<RecordTableSource> rows{};
        std::shared_ptr<RecordGridSource> items{};
        double rowHeight = 0;
    };

    // The request of a page: one of net/Endpoints.h and the values it sends.
    struct PageRequest {
        const Endpoint* endpoint;
        RequestValues values;
    };

    const std::string titleStr;

    void headerRereshing();
    void footerRereshing();
    void segmentedControlSelectAtIndex(int index) override;

    // The list shown, and what each list holds.
    int selectIndex() const { return selectIndex_; }
    const kit::Json& list(int tab) const;
    int page(int tab) const;
    const kit::Json& records() const { return list(selectIndex_); }
    int page() const { return page(selectIndex_); }

    const std::shared_ptr<kit::TableView>& myTableView() const { return table_; }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return grid_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return placeholder_; }
    const std::shared_ptr<HYSegmentedControl>& mySegmentedControl() const { return mySegmentedControl_; }
    const std::shared_ptr<LoadingView>& myIndicatorView() const { return loading_.view(); }

protected:
    explicit PagedListViewController(Settings settings);

    // The lists, one per tab; asked for once, when the view loads.
    virtual std::vector<List> makeLists() = 0;
    // The request for `page` of list `tab`; none: nothing is asked and the page fails.
    virtual std::optional<PageRequest> pageRequest(int tab, int page) = 0;
    // Sends the request of `ticket`'s page; its answer comes back through pageArrived.
    virtual void requestPage(int tab, const PagedList::Ticket& ticket);
    // The records of an answer (null: the request failed); none when the answer changes nothing.
    // By default a bare array of dictionaries, and nothing for a failure.
    virtual std::optional<kit::Json> recordsIn(int tab, const kit::Json* answer);
    // What the list keeps of a page's records; a page counts by the records it brought.
    virtual kit::Json shownOf(int, const kit::Json& records) { return records; }
    // A request went out.
    virtual void requestSent(int) {}
    // stripPause has passed since the last answer (or failure) came, with no answer since.
    virtual void answerSettled() {}
    // An answer was merged into list `tab` (not one a newer refresh overtook), before it reloads.
    virtual void pageMerged(int, PagedList::Outcome, const kit::Json*) {}
    // Adds the screen's own block under the header (blockHeight high), before the strip and list.
    virtual void addBlock() {}
    // Adds what lies over the list, under the busy indicator.
    virtual void addOverList() {}

    // Merges the answer of `ticket`'s page into list `tab`; false when a newer refresh overtook it.
    bool pageArrived(int tab, const PagedList::Ticket& ticket, const kit::Json* answer);
    // Page 1 of the shown list again, without the pull animation.
    void refreshSilently();
    // Rows the screen opens with: it asks for nothing until pulled.
    void setInitialRecords(kit::Json records);
    // The record at `row` of the shown list; null past its end.
    const kit::Json* recordAt(int row) const;
    const std::shared_ptr<kit::ScrollView>& listView() const { return listView_; }
    PagedList& pages(int tab);
    FirstLoadIndicator& loading() { return loading_; }
    void reloadShownList();

    void buildContent() override;

private:
    struct Paged {
        List list;
        PagedList paged;
        ShownRecords& shown() const;
    };

    void buildList(double top);
    void showList(int index);
    void requestState();

    const Settings settings_;
    std::vector<Paged> lists_;
    kit::Json initialRecords_ = kit::Json::array();
    int selectIndex_ = 0;

    std::shared_ptr<HYSegmentedControl> mySegmentedControl_;
    std::shared_ptr<kit::ScrollView> listView_;
    std::shared_ptr<kit::TableView> table_;
    std::shared_ptr<kit::CollectionView> grid_;
    std::shared_ptr<kit::ImageView> placeholder_;
    FirstLoadIndicator loading_;
    kit::TimerHandle requestStateTimer_;
};
