/*
 * Tests RecordTableSource and RecordGridSource, which turn a JSON array of records into table rows
 * or grid tiles through a fill function given to of. A source is attached to its view, its records
 * are set through records(), and the view is reloaded. Cells are then read back to see what the
 * fill function wrote. Taps reach onSelect with the record and its index, and a tap on an index
 * past the current records calls nothing.
 */
#include "ui/RecordGridSource.h"
#include "ui/RecordTableSource.h"

#include "kit/ui/ImageView.h"
#include "support/ManualClockTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row that counts how often it was made, and shows the name of the record it was filled with.
struct NameRow : kit::TableViewCell {
    static constexpr const char* identifier = "nameRow";
    // made counts constructed rows across all tests, so SetUp resets it before each one.
    static inline int made = 0;
    NameRow() : kit::TableViewCell(identifier, {0, 0, 320, 40}) { ++made; }
    static std::shared_ptr<NameRow> create() { return std::make_shared<NameRow>(); }
    std::string name;
    // -1 marks a row that was never filled.
    int row = -1;
};

struct NameTile : kit::CollectionViewCell {
    static constexpr const char* identifier = "nameTile";
    explicit NameTile(kit::Rect frame) : kit::CollectionViewCell(identifier, frame) {}
    static std::shared_ptr<NameTile> create(kit::Rect frame) { return std::make_shared<NameTile>(frame); }
    std::string name;
};

kit::Json namesFrom(int first, int count) {
    kit::Json records = kit::Json::array();
    for (int k = first; k < first + count; ++k) records.push_back({{"name", "n" + std::to_string(k)}});
    return records;
}

struct RecordTableSourceTest : ManualClockTest {
    std::vector<std::string> selected;
    std::shared_ptr<RecordTableSource> source =
        RecordTableSource::of<NameRow>([](NameRow& cell, const kit::Json& record, int row) {
            cell.name = kit::textOf(record, "name");
            cell.row = row;
        });
    std::shared_ptr<kit::TableView> table = kit::TableView::create({0, 0, 320, 200});
    std::shared_ptr<kit::View> empty = kit::View::create();

    void SetUp() override {
        ManualClockTest::SetUp();
        NameRow::made = 0;
        // With 40-point rows in a 200-high table, up to five rows are on screen, enough for every
        // record these tests use.
        table->setRowHeight(40);
        source->attach(*table);
        source->setEmptyView(empty);
        source->onSelect = [this](const kit::Json& record, int) { selected.push_back(kit::textOf(record, "name")); };
    }

    std::shared_ptr<NameRow> row(int index) {
        return std::dynamic_pointer_cast<NameRow>(table->cellForRow({0, index}));
    }
};

TEST_F(RecordTableSourceTest, ShowsARowPerRecordAndTheEmptyViewExactlyWhileThereIsNone) {
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_FALSE(empty->isHidden());

    // Assigning to records() changes what the next reloadData shows.
    source->records() = namesFrom(0, 3);
    table->reloadData();
    ASSERT_EQ(table->numberOfRows(0), 3);
    EXPECT_TRUE(empty->isHidden());
    ASSERT_TRUE(row(2));
    EXPECT_EQ(row(2)->name, "n2");
    EXPECT_EQ(row(2)->row, 2);

    source->records() = kit::Json::array();
    table->reloadData();
    EXPECT_FALSE(empty->isHidden());
}

TEST_F(RecordTableSourceTest, ReusesCellsForNewRecords) {
    source->records() = namesFrom(0, 3);
    table->reloadData();
    // Three new records on three rows already made must reuse them, so no new row is constructed.
    const int made = NameRow::made;
    source->records() = namesFrom(10, 3);
    table->reloadData();
    EXPECT_EQ(NameRow::made, made);
    EXPECT_EQ(row(0)->name, "n10");
}

TEST_F(RecordTableSourceTest, AFoldedListShowsItsHeaderButNoRow) {
    auto header = kit::View::create();
    table->setSectionHeaderHeight(45);
    source->setSectionHeader(header);
    source->records() = namesFrom(0, 3);
    // A folded source keeps its records and header but reports no rows. Unfolding brings the three
    // rows back without setting the records again.
    source->setFolded(true);
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_EQ(table->headerView(0), header);
    source->setFolded(false);
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(0), 3);
}

TEST_F(RecordTableSourceTest, ATapHandsOverTheRowsRecordAndAStaleRowNothing) {
    source->records() = namesFrom(0, 3);
    table->reloadData();
    table->selectRow({0, 1});
    // The table still shows three rows while the source holds only one record. Selecting row 2
    // finds no record, and onSelect is not called.
    source->records() = namesFrom(0, 1);  // shrunk before the table was reloaded
    table->selectRow({0, 2});
    EXPECT_EQ(selected, std::vector<std::string>{"n1"});
}

TEST(RecordGridSourceTest, FillsARegisteredTilePerRecordAndHandsOverATappedOne) {
    kit::FlowLayout layout;
    layout.itemSize = {100, 50};
    auto grid = kit::CollectionView::create({0, 0, 320, 400}, layout);
    auto source = RecordGridSource::of<NameTile>(
        [](NameTile& tile, const kit::Json& record, int) { tile.name = kit::textOf(record, "name"); });
    std::vector<std::string> selected;
    source->onSelect = [&](const kit::Json& record, int item) {
        selected.push_back(kit::textOf(record, "name") + "@" + std::to_string(item));
    };
    source->attach(*grid);
    source->records() = namesFrom(0, 4);
    grid->reloadData();

    ASSERT_EQ(grid->numberOfItems(0), 4);
    auto tile = std::dynamic_pointer_cast<NameTile>(grid->cellForItem({0, 3}));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->name, "n3");
    grid->selectItem({0, 3});
    // As with the table, once the records shrink to one, a second tap on item 3 reaches no record.
    source->records() = namesFrom(0, 1);
    grid->selectItem({0, 3});
    EXPECT_EQ(selected, std::vector<std::string>{"n3@3"});
}

}  // namespace
