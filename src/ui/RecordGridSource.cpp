/*
 * Feeds records to a collection view. attach registers the cell factory under identifier_ and sets
 * this source as the grid's data source and delegate by weak reference. The item count, cell
 * filling and selection go through recordCount, recordAt and select.
 */
#include "ui/RecordGridSource.h"

RecordGridSource::RecordGridSource(std::string identifier, kit::CollectionView::CellFactory makeCell, FillCell fillCell)
    : identifier_(std::move(identifier)), makeCell_(std::move(makeCell)), fillCell_(std::move(fillCell)) {}

void RecordGridSource::attach(kit::CollectionView& grid) {
    grid.registerCell(identifier_, makeCell_);
    // weak_from_this is empty unless the source is already owned by a shared_ptr, so attach must
    // come after that.
    grid.setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(weak_from_this()));
    grid.setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(weak_from_this()));
}

int RecordGridSource::numberOfItems(kit::CollectionView&, int) { return recordCount(); }

std::shared_ptr<kit::CollectionViewCell> RecordGridSource::cellForItem(kit::CollectionView& grid,
                                                                       kit::IndexPath indexPath) {
    // Each dequeued cell is filled again for the item it now shows.
    auto cell = grid.dequeueReusableCell(identifier_);
    fillCell_(*cell, recordAt(indexPath.item()), indexPath.item());
    return cell;
}

void RecordGridSource::didSelectItem(kit::CollectionView&, kit::IndexPath indexPath) { select(indexPath.item()); }
