#pragma once

#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/View.h"
#include "ui/ShownRecords.h"

#include <functional>
#include <memory>
#include <string>

// The rows of a table that shows one kind of cell per record of a JSON array: a row per record,
// each cell reused (or made) and filled by the screen, a tap handing the screen its record. Rows
// are as high as the table's rowHeight unless heightOfRow says, and a section header as high as
// its sectionHeaderHeight.
// The screen keeps the source (a table holds it weakly) and reloads the table after changing
// records().
class RecordTableSource : public kit::TableViewDataSource,
                          public kit::TableViewDelegate,
                          public ShownRecords,
                          public std::enable_shared_from_this<RecordTableSource> {
public:
    using MakeCell = std::function<std::shared_ptr<kit::TableViewCell>()>;
    using FillCell = std::function<void(kit::TableViewCell& cell, const kit::Json& record, int row)>;

    RecordTableSource(std::string identifier, MakeCell makeCell, FillCell fillCell);

    // A source of `Cell`s (Cell::identifier, made with Cell()), each filled by fill(cell, record, row).
    template <class Cell, class Fill>
    static std::shared_ptr<RecordTableSource> of(Fill fill) {
        return std::make_shared<RecordTableSource>(
            Cell::identifier, [] { return std::make_shared<Cell>(); },
            [fill = std::move(fill)](kit::TableViewCell& cell, const kit::Json& record, int row) {
                fill(static_cast<Cell&>(cell), record, row);
            });
    }

    // Becomes the data source and delegate of `table`.
    void attach(kit::TableView& table);

    // Shown exactly while the table shows no row.
    void setEmptyView(std::shared_ptr<kit::View> emptyView);
    // The one section's header.
    void setSectionHeader(std::shared_ptr<kit::View> header) { sectionHeader_ = std::move(header); }
    // The height of row `row`, where rows differ.
    std::function<double(int row)> heightOfRow;
    // A folded list shows its header but none of its rows.
    void setFolded(bool folded) { folded_ = folded; }
    bool isFolded() const { return folded_; }

    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, int section) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

private:
    const std::string identifier_;
    const MakeCell makeCell_;
    const FillCell fillCell_;
    std::shared_ptr<kit::View> emptyView_;
    std::shared_ptr<kit::View> sectionHeader_;
    bool folded_ = false;
};
