/*
 * Gives a headered screen a grid of records loaded page by page. buildGrid wires a record source,
 * the refresh controls and the placeholder to one PagedList. Each pull becomes a ticket passed to
 * the subclass's requestPage. pageArrived then merges the answer's records and reloads the grid.
 */
#include "ui/PagedGridViewController.h"

#include "kit/ui/WeakAction.h"

void PagedGridViewController::buildGrid(kit::Rect frame, kit::FlowLayout layout,
                                        std::shared_ptr<RecordGridSource> records) {
    // The pull actions hold the screen weakly.
    const auto self = weakAs<PagedGridViewController>();
    records_ = std::move(records);
    grid_ = kit::CollectionView::create(frame, layout);
    grid_->setAlwaysBounceVertical(true);
    records_->attach(*grid_);
    paged_.attachRefreshControls(grid_, kit::weakAction(self, &PagedGridViewController::headerRereshing),
                                 kit::weakAction(self, &PagedGridViewController::footerRereshing));
    view()->addSubview(grid_);
    paged_.attachPlaceholder(grid_);
}

void PagedGridViewController::headerRereshing() { requestPage(paged_.refresh()); }

void PagedGridViewController::footerRereshing() {
    // No ticket means PagedList refused the pull because a refresh or a later page is already in
    // flight, so nothing is sent.
    if (auto ticket = paged_.nextPage()) requestPage(*ticket);
}

bool PagedGridViewController::pageArrived(const PagedList::Ticket& ticket, const kit::Json& found,
                                          const kit::Json& shown) {
    // An empty found counts as an empty page: on page 1 it empties the grid, and on a later page
    // it keeps the page number unchanged.
    const auto outcome = paged_.finish(ticket, !found.empty());
    if (outcome == PagedList::Outcome::Outdated) return false;
    PagedList::merge(outcome, records_->records(), shown);
    grid_->reloadData();
    return true;
}
