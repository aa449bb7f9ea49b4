#pragma once

#include "ui/HeaderedViewController.h"
#include "ui/PagedList.h"
#include "ui/RecordGridSource.h"

#include "kit/foundation/Json.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/ImageView.h"

#include <memory>

// A screen under its header that shows a grid of records loaded page by page: pulled down for
// page 1 and up for the next, the shared placeholder inside the grid (loading, then empty), each
// answer merged as PagedList says. The screen builds the grid with buildGrid, says how a page is
// asked for and hands each answer's records to pageArrived.
class PagedGridViewController : public HeaderedViewController {
public:
    void headerRereshing();
    void footerRereshing();

    int page() const { return paged_.page(); }
    const std::shared_ptr<kit::CollectionView>& myCollectionView() const { return grid_; }
    const std::shared_ptr<kit::ImageView>& nullImageView() const { return paged_.placeholderView(); }

protected:
    using HeaderedViewController::HeaderedViewController;

    // Adds the grid of `records` at `frame`, with its refresh controls and placeholder.
    void buildGrid(kit::Rect frame, kit::FlowLayout layout, std::shared_ptr<RecordGridSource> records);
    // Sends the request for `ticket`'s page; its answer comes back through pageArrived.
    virtual void requestPage(const PagedList::Ticket& ticket) = 0;
    // Merges an answer's records into the grid and reloads it: `found` says whether the page
    // brought any, `shown` are the ones the grid keeps. False when a newer refresh overtook it.
    bool pageArrived(const PagedList::Ticket& ticket, const kit::Json& found, const kit::Json& shown);

    const kit::Json& records() const { return records_->records(); }
    PagedList& pages() { return paged_; }

private:
    PagedList paged_;
    std::shared_ptr<RecordGridSource> records_;
    std::shared_ptr<kit::CollectionView> grid_;
};
