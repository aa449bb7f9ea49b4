/*
 * Checks that table and collection views build cells only for what is on screen, reuse them while
 * scrolling, and place rows, headers and grid items at exact coordinates. It also checks that
 * taps, pull-to-refresh and load-more reach their callbacks. Each data source also serves as the
 * delegate and counts what the view asks of it: cells made, rows filled, heights measured,
 * selections. Tests set those counts, call reloadData and drive the view directly or through the
 * test:: helpers. They then compare counts and frames with values worked out from the row and item
 * sizes. Tap tests first put the view in a Window.
 */
#include <gtest/gtest.h>

#include "kit/automation/Interact.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "support/ManualClockTest.h"

using namespace kit;

namespace {

// A table of N plain rows that counts the cells it had to make.
class RowSource : public TableViewDataSource, public TableViewDelegate {
public:
    explicit RowSource(int rows) : rows(rows) {}
    int rows;
    // Counts only the cells created because dequeueReusableCell returned none. Reused cells do not
    // add to it, and the reuse tests measure exactly that.
    int made = 0;
    std::vector<IndexPath> selected;
    std::vector<IndexPath> filled;

    int numberOfRows(TableView&, int) override { return rows; }
    // Tries the reuse queue first and creates a cell only when it comes back empty. The label is
    // set every time because a reused cell still shows the text of the row it last held.
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++made;
            cell = TableViewCell::create("row");
        }
        cell->textLabel()->setText("row " + std::to_string(path.row));
        filled.push_back(path);
        return cell;
    }
    void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path); }
};

// The frame is 375 x 440 with 44-point rows, so 10 rows fill it exactly and 10,000 rows make
// 440,000 points of content.
struct TableFixture : ManualClockTest {
    std::shared_ptr<RowSource> source = std::make_shared<RowSource>(10000);
    std::shared_ptr<TableView> table = TableView::create({0, 0, 375, 440});

    void SetUp() override {
        ManualClockTest::SetUp();
        table->setRowHeight(44);
        table->setDataSource(source);
        table->setDelegate(source);
        table->reloadData();
    }
};

}  // namespace

TEST_F(TableFixture, MakesCellsOnlyForVisibleRowsPlusAMargin) {
    // 440 points of 44-point rows: 10 visible, plus at most two rows of margin below.
    EXPECT_EQ(table->contentSize().height, 440000);
    // The range 10 to 12 leaves room for up to two spare cells below the last visible row.
    // visibleCells counts those spares, while indexPathsForVisibleRows counts only the 10 rows
    // inside the frame.
    EXPECT_GE(source->made, 10);
    EXPECT_LE(source->made, 12);
    EXPECT_EQ(table->visibleCells().size(), static_cast<size_t>(source->made));
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
}

TEST_F(TableFixture, ScrollingReusesCellsInsteadOfMakingNew) {
    int madeAtStart = source->made;
    // 200 steps of 220 points move the offset by 44,000 points, which is 1,000 rows of 44, so row
    // 1000 is at the top of the frame.
    for (int step = 0; step < 200; ++step) test::scroll(table, 220);
    EXPECT_LE(source->made, madeAtStart + 3);  // a scroll step can widen the window by a row or two
    EXPECT_NE(table->cellForRow({0, 1000}), nullptr);
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    EXPECT_EQ(table->cellForRow({0, 1000})->textLabel()->text(), "row 1000");
}

TEST_F(TableFixture, JumpToTheEndAndReloadStayProportionalToTheScreen) {
    // The last row can only scroll to content height minus frame height: 440,000 - 440 = 439,560.
    // Reloading there must build only that screen's cells, not the rows scrolled past.
    table->scrollToRow({0, 9999});
    table->reloadData();
    EXPECT_LE(table->visibleCells().size(), 13u);
    EXPECT_NE(table->cellForRow({0, 9999}), nullptr);
    EXPECT_EQ(table->contentOffset().y, 440000 - 440);
}

TEST_F(TableFixture, ReloadRowsAsksOnlyForThoseRows) {
    source->filled.clear();
    table->reloadRows({{0, 3}});
    ASSERT_EQ(source->filled.size(), 1u);
    EXPECT_EQ(source->filled[0], (IndexPath{0, 3}));
}

TEST_F(TableFixture, ShrinkingTheDataDropsCellsOfRowsThatAreGone) {
    // Two 44-point rows give 88 points of content. Cells for rows 2 and up must go, and with zero
    // rows none may remain.
    source->rows = 2;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 2u);
    EXPECT_EQ(table->contentSize().height, 88);
    source->rows = 0;
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(TableFixture, TappingALabelInsideACellSelectsItsRow) {
    // The tap lands on the label, a subview of the cell, and must still select the cell's row.
    auto window = Window::create();
    window->addSubview(table);
    ASSERT_TRUE(test::tap(table->cellForRow({0, 2})->textLabel()));
    ASSERT_EQ(source->selected.size(), 1u);
    EXPECT_EQ(source->selected[0], (IndexPath{0, 2}));
}

TEST_F(TableFixture, RowsBelowTheVisibleAreaCannotBeTapped) {
    auto window = Window::create();
    // Clipping the holder at 300 points leaves row 8 laid out in the table but out of reach, so
    // the tap reports false and no row is selected.
    auto holder = View::create({0, 0, 375, 300});
    holder->setClipsToBounds(true);
    holder->addSubview(table);
    window->addSubview(holder);
    EXPECT_FALSE(test::tap(table->cellForRow({0, 8})));  // 352 points down: outside the clip
    EXPECT_TRUE(source->selected.empty());
}

namespace {

// Section 0 has 2 rows of 100 points and a zero-height header. Section 1 has 3 rows of 50 points
// and a 30-point header. Each header view is tagged with its section.
class SectionedTable : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfSections(TableView&) override { return 2; }
    int numberOfRows(TableView&, int section) override { return section == 0 ? 2 : 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return TableViewCell::create(); }
    double heightForRow(TableView&, IndexPath path) override { return path.section == 0 ? 100 : 50; }
    double heightForHeader(TableView&, int section) override { return section == 0 ? 0 : 30; }
    std::shared_ptr<View> viewForHeader(TableView&, int section) override {
        auto v = View::create();
        v->setTag(section);
        return v;
    }
};

}  // namespace

TEST_F(TableFixture, APullReachesTheRefreshHeaderWhateverTheListsLength) {
    int refreshes = 0;
    table->setRefreshHeader(RefreshHeader::create([&] { ++refreshes; }));
    // The pull must fire the callback once whether the content is far taller than the frame,
    // shorter than it, or empty. endRefreshing lets the next count fire it again.
    for (int rows : {10000, 4, 0}) {
        source->rows = rows;
        table->reloadData();
        test::pullToRefresh(table);
        EXPECT_EQ(refreshes, 1) << rows << " rows";
        table->refreshHeader()->endRefreshing();
        refreshes = 0;
    }
}

TEST(TableLayout, SectionsHeadersAndTableHeaderAreStackedInOrder) {
    auto source = std::make_shared<SectionedTable>();
    auto table = TableView::create({0, 0, 320, 1000});
    table->setDataSource(source);
    table->setDelegate(source);
    table->setTableHeaderView(View::create({0, 0, 1, 20}));
    table->reloadData();
    EXPECT_EQ(table->tableHeaderView()->frame(), (Rect{0, 0, 320, 20}));
    // Rows stack under the 20-point header: section 0 at 20 and 120, then section 1's header from
    // 220 to 250, and its rows at 250, 300 and 350.
    EXPECT_EQ(*table->rectForRow({0, 1}), (Rect{0, 120, 320, 100}));
    ASSERT_NE(table->headerView(1), nullptr);
    EXPECT_EQ(table->headerView(1)->frame(), (Rect{0, 220, 320, 30}));
    EXPECT_EQ(table->headerView(0), nullptr);  // a zero-height header is not asked for
    EXPECT_EQ(*table->rectForRow({1, 2}), (Rect{0, 350, 320, 50}));
    EXPECT_EQ(table->contentSize().height, 400);
}

namespace {

// Two sections of rows 30 and 60 points high by turns, counting the heights asked for.
class TallAndShortRows : public TableViewDataSource, public TableViewDelegate {
public:
    int asked = 0;
    int numberOfSections(TableView&) override { return 2; }
    int numberOfRows(TableView&, int) override { return 5000; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return TableViewCell::create(); }
    double heightForRow(TableView&, IndexPath path) override {
        ++asked;
        // Each pair of rows is 90 points, so a 5,000-row section under its 20-point header is 20 +
        // 2,500 x 90 = 225,020 points, and both sections together are 450,040.
        return path.row % 2 == 0 ? 30 : 60;
    }
    double heightForHeader(TableView&, int) override { return 20; }
};

}  // namespace

TEST(TableLayout, DelegateHeightsAreAskedOnlyAsFarAsTheListIsShown) {
    auto source = std::make_shared<TallAndShortRows>();
    auto table = TableView::create({0, 0, 320, 450});
    table->setDataSource(source);
    table->setDelegate(source);
    table->reloadData();
    // A 450-point frame shows at most 15 rows of 30, so fewer than 30 calls means measuring
    // stopped a little past the bottom of the screen.
    EXPECT_LT(source->asked, 30) << "a reload places what is in sight, not 10,000 rows";
    // Rows not yet measured are estimated, so the total may differ from the exact 450,040 by up to
    // 25,000 points.
    EXPECT_NEAR(table->contentSize().height, 2 * (20 + 2500 * 90), 25000)
        << "the average of the rows asked counts for the rest";
    // Row 3 sits below the header (20), rows 0 and 1 (90) and row 2 (30), so y = 140. It is an odd
    // row, so it is 60 high.
    EXPECT_EQ(*table->rectForRow({0, 3}), (Rect{0, 20 + 90 + 30, 320, 60}));

    // A row far down is placed exactly, with every row above it, once it is asked for.
    EXPECT_EQ(*table->rectForRow({1, 1}), (Rect{0, 20 + 2500 * 90 + 20 + 30, 320, 60}));
    // Asking for row {1, 1} measured all of section 0, so section 1's header sits exactly at
    // 225,020 rather than at an estimate.
    EXPECT_EQ(*table->frameOf(LayoutAttributes::Kind::Header, {1, 0}), (Rect{0, 20 + 2500 * 90, 320, 20}));
    table->scrollToRow({1, 4999});
    EXPECT_EQ(table->contentSize().height, 2 * (20 + 2500 * 90));
    EXPECT_EQ(table->contentOffset().y, table->maxContentOffset().y);
    EXPECT_FALSE(table->visibleCells().empty());
    int asked = source->asked;
    EXPECT_LE(asked, 10000 + 2);

    source->asked = 0;
    table->setContentOffset({0, 0});
    table->reloadData();
    EXPECT_LT(source->asked, 30) << "a reload starts over from the top";
}

namespace {

// A grid with the screens' section shapes: a header, then items of a given width.
class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    Grid(int items, double itemWidth, double itemHeight, double spacing)
        : items(items), itemWidth(itemWidth), itemHeight(itemHeight), spacing(spacing) {}
    int items;
    double itemWidth, itemHeight, spacing;
    int made = 0;
    std::vector<IndexPath> selected;

    int numberOfItems(CollectionView&, int) override { return items; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& c, IndexPath) override {
        return c.dequeueReusableCell("cell");
    }
    Size sizeForItem(CollectionView&, IndexPath) override { return {itemWidth, itemHeight}; }
    double minimumInteritemSpacing(CollectionView&, int) override { return spacing; }
    double minimumLineSpacing(CollectionView&, int) override { return 2; }
    double headerHeight(CollectionView&, int) override { return 40; }
    void didSelectItem(CollectionView&, IndexPath path) override { selected.push_back(path); }
};

// itemWidth is half the screen less 0.5 or 1 point, and spacing is 1. Two items and the gap
// therefore fill the line exactly or leave one point: at 375, 187 + 1 + 187 = 375.
struct GridCase {
    double screenWidth;
    double itemWidth;  // as the screens compute it from the width
    double spacing;
};

class FlowLayoutWidths : public ::testing::TestWithParam<GridCase> {};

// A collection view of `frame` showing `grid`, loaded; the grid counts the cells made.
std::shared_ptr<CollectionView> showGrid(const std::shared_ptr<Grid>& grid, Rect frame) {
    auto view = CollectionView::create(frame);
    // The factory holds the grid through a weak_ptr and counts only while the grid exists. Each
    // call receives the frame the cell will take, so cells come out at their item's size.
    view->registerCell("cell", [counter = std::weak_ptr<Grid>(grid)](Rect f) {
        if (auto counting = counter.lock()) ++counting->made;
        return std::make_shared<CollectionViewCell>("cell", f);
    });
    view->setDataSource(grid);
    view->setDelegate(grid);
    view->reloadData();
    return view;
}

}  // namespace

TEST_P(FlowLayoutWidths, PutsTwoItemsPerLine) {
    GridCase c = GetParam();
    auto grid = std::make_shared<Grid>(5, c.itemWidth, 100, c.spacing);
    auto view = showGrid(grid, {0, 0, c.screenWidth, 2000});
    // Lines at 40 (after the header), 142, 244; two items each, the fifth alone on the last.
    double xs[] = {0, c.itemWidth + c.spacing};
    for (int i = 0; i < 5; ++i) {
        Rect f = *view->frameForItem({0, i});
        EXPECT_DOUBLE_EQ(f.x, xs[i % 2]) << "item " << i;
        EXPECT_DOUBLE_EQ(f.y, 40 + (i / 2) * 102) << "item " << i;
        EXPECT_DOUBLE_EQ(f.width, c.itemWidth);
    }
    EXPECT_EQ(view->contentSize().height, 40 + 3 * 100 + 2 * 2);
    // Cells are made at their item's size, so they can lay themselves out once.
    EXPECT_EQ(view->cellForItem({0, 1})->frame().width, c.itemWidth);
    EXPECT_EQ(grid->made, 5);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, FlowLayoutWidths,
                         ::testing::Values(GridCase{320, 320 / 2.0 - 0.5, 1}, GridCase{375, 375 / 2.0 - 0.5, 1},
                                           GridCase{414, 414 / 2.0 - 0.5, 1}, GridCase{375, 375 / 2.0 - 1, 1},
                                           GridCase{414, 414 / 2.0 - 1, 1}));

TEST(FlowLayout, AnItemWiderThanTheRestOfTheLineStartsANewOne) {
    auto grid = std::make_shared<Grid>(2, 188, 50, 1);  // 188 + 1 + 188 > 375
    auto view = showGrid(grid, {0, 0, 375, 600});
    EXPECT_EQ(view->frameForItem({0, 1})->x, 0);
    // The second item moves to the next line: 40 header + 50 item + 2 spacing = 92.
    EXPECT_EQ(view->frameForItem({0, 1})->y, 40 + 50 + 2);
}

// Runs the same checks on a table and a grid through ListView. Even with 0 rows each list still
// has content (a 60-point table header or a 40-point section header), yet the footer must stay
// hidden and a pull-up must not load. Going 0, 20, 0 checks that the footer hides again.
TEST(ListFooter, AListShowsItsLoadMoreFooterOnlyWhileItHasRows) {
    auto table = TableView::create({0, 0, 375, 440});
    auto rows = std::make_shared<RowSource>(0);
    table->setDataSource(rows);
    table->setTableHeaderView(View::create({0, 0, 375, 60}));  // content without rows
    auto grid = std::make_shared<Grid>(0, 187, 259, 1);        // a section header without items
    auto collection = showGrid(grid, {0, 0, 375, 440});
    struct Case {
        const char* name;
        std::shared_ptr<ListView> list;
        std::function<void(int)> setCount;
    };
    const Case cases[] = {
        {"table", table, [&](int n) { rows->rows = n; }},
        {"grid", collection, [&](int n) { grid->items = n; }},
    };
    for (const Case& c : cases) {
        int loads = 0;
        c.list->setLoadMoreFooter(LoadMoreFooter::create([&] { ++loads; }));
        for (int count : {0, 20, 0}) {
            c.setCount(count);
            c.list->reloadData();
            EXPECT_EQ(c.list->loadMoreFooter()->isHidden(), count == 0) << c.name << " with " << count;
            test::pullUp(c.list);
            EXPECT_EQ(loads, count == 0 ? 0 : 1) << c.name << " with " << count;
            c.list->loadMoreFooter()->endRefreshing();
            loads = 0;
        }
    }
}

TEST(FlowLayout, LargeGridMakesCellsForTheScreenOnlyAndTapsSelect) {
    // Each line holds two 259-point items, and lines are 261 points apart with spacing, under the
    // 40-point header.
    auto grid = std::make_shared<Grid>(10000, 187, 259, 1);
    auto view = showGrid(grid, {0, 0, 375, 553});
    EXPECT_LE(grid->made, 8);  // 3 lines of two on screen, a fourth in the margin
    auto window = Window::create();
    window->addSubview(view);
    // Item 3 is the second item on the second line, at x 188 and y 40 + 261 = 301.
    ASSERT_TRUE(test::tap(view->cellForItem({0, 3})));
    ASSERT_EQ(grid->selected.size(), 1u);
    EXPECT_EQ(grid->selected[0], (IndexPath{0, 3}));
}
