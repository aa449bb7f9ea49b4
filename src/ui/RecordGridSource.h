#pragma once

#include "kit/ui/CollectionView.h"
#include "kit/ui/CollectionViewCell.h"
#include "ui/ShownRecords.h"

#include <functional>
#include <memory>
#include <string>

// The items of a grid that shows one kind of cell per record of a JSON array: an item per
// record, each cell filled by the screen, a tap handing the screen its record. Items take the
// size of the grid's flow layout. The screen keeps the source (a grid holds it weakly) and
// reloads the grid after changing records().
class RecordGridSource : public kit::CollectionViewDataSource,
                         public kit::CollectionViewDelegate,
                         public ShownRecords,
                         public std::enable_shared_from_this<RecordGridSource> {
public:
    using FillCell = std::function<void(kit::CollectionViewCell& cell, const kit::Json& record, int item)>;

    RecordGridSource(std::string identifier, kit::CollectionView::CellFactory makeCell, FillCell fillCell);

    // A source of `Cell`s (Cell::identifier, Cell::create(frame)), each filled by
    // fill(cell, record, item).
    template <class Cell, class Fill>
    static std::shared_ptr<RecordGridSource> of(Fill fill) {
        return std::make_shared<RecordGridSource>(
            Cell::identifier, [](kit::Rect frame) { return Cell::create(frame); },
            [fill = std::move(fill)](kit::CollectionViewCell& cell, const kit::Json& record, int item) {
                fill(static_cast<Cell&>(cell), record, item);
            });
    }

    // Registers the cell with `grid` and becomes its data source and delegate.
    void attach(kit::CollectionView& grid);

    int numberOfItems(kit::CollectionView& grid, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& grid, kit::IndexPath indexPath) override;
    void didSelectItem(kit::CollectionView& grid, kit::IndexPath indexPath) override;

private:
    const std::string identifier_;
    kit::CollectionView::CellFactory makeCell_;
    const FillCell fillCell_;
};
