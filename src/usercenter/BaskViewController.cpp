/*
 * Pages through bask posts on top of PagedListViewController. makeLists supplies one list of
 * fixed-height BaskRecordCells, and selecting a row pushes that post's detail screen. pageRequest
 * builds each page's query from the page number and baskPidStr_, which setBaskPidStr must set
 * before pages are fetched to pick a product's posts. A failed refresh keeps the rows already
 * shown.
 */
#include "usercenter/BaskViewController.h"

#include "net/Endpoints.h"
#include "session/SignedInUser.h"
#include "ui/Style.h"
#include "usercenter/BaskDetailViewController.h"
#include "usercenter/BaskRecordCell.h"

#include "kit/ui/WeakAction.h"

BaskViewController::BaskViewController()
    : PagedListViewController({.title = title,
                               .background = Palette::postsBackground(),
                               .failedRefresh = PagedList::FailedRefresh::KeepsRows}) {}

std::shared_ptr<BaskViewController> BaskViewController::create() { return std::make_shared<BaskViewController>(); }

void BaskViewController::buildContent() {
    PagedListViewController::buildContent();
    // The cart button goes in after the base buildContent, which is where the header is built.
    header()->addCartButton(weakAs<BaskViewController>());
}

std::vector<PagedListViewController::List> BaskViewController::makeLists() {
    auto posts = RecordTableSource::of<BaskRecordCell>(
        [](BaskRecordCell& cell, const kit::Json& record, int) { cell.setBaskRecordCellData(record); });
    // The handler gets the screen through a weak reference, so the row source does not keep the
    // list screen alive.
    posts->onSelect =
        kit::weakAction(weakAs<BaskViewController>(), [](BaskViewController& list, const kit::Json& post, int) {
            list.push(BaskDetailViewController::create(post));
        });
    return {{.rows = std::move(posts), .rowHeight = BaskRecordCell::height}};
}

std::optional<PagedListViewController::PageRequest> BaskViewController::pageRequest(int, int page) {
    // Without a product the list is the signed-in user's own posts.
    const std::string userId = baskPidStr_.empty() ? SignedInUser::useridText() : "";
    // PIN carries the page number. Only one of u_id and p_id is filled from this screen's state: a
    // product id empties u_id, and an empty product id leaves p_id empty.
    return PageRequest{&endpoints::USER_BASKSINGLE,
                       {{"PIN", std::to_string(page)}, {"u_id", userId}, {"p_id", baskPidStr_}}};
}
