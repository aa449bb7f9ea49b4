/*
 * Runs the signed-in user's wins list. clickIndex_ is the state shared by showWin, which fills
 * rows; toggleRow, which folds and unfolds them; and rowHeight, which sizes them. pageMerged
 * resets clickIndex_ whenever a new first page arrives. The strip's bask button finds its row
 * through rowOf and opens LuckyBaskViewController on that row's record. The share path renders the
 * view, stamps it and posts it to the WeChat timeline.
 */
#include "usercenter/LuckyViewController.h"

#include "net/Endpoints.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "ui/ListRefresh.h"
#include "ui/Style.h"
#include "ui/Watermark.h"
#include "usercenter/LuckyBaskViewController.h"
#include "usercenter/LuckyRecordCell.h"
#include "usercenter/UserCenterNotifications.h"

#include "kit/foundation/Log.h"
#include "kit/render/Imaging.h"
#include "kit/render/PictureStore.h"
#include "kit/services/ShareService.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/WeakAction.h"

std::shared_ptr<LuckyViewController> LuckyViewController::create(std::string titleStr) {
    return std::make_shared<LuckyViewController>(std::move(titleStr));
}

LuckyViewController::LuckyViewController(std::string titleStr)
    : PagedListViewController({.title = std::move(titleStr),
                               .background = Palette::recordsBackground(),
                               .failedRefresh = PagedList::FailedRefresh::KeepsRows}) {}

void LuckyViewController::buildContent() {
    const auto self = weakAs<LuckyViewController>();
    // The observation is kept in refreshObservation_, so the subscription lasts as long as the
    // screen does.
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        UserCenterNotifications::refreshLuckyRecord, kit::weakAction(self, &LuckyViewController::refreshLuckyRecord));
    PagedListViewController::buildContent();
    header()->addCartButton(self);
    // The cart button's default tap is replaced with shopCartButtonClick.
    header()->cartButton()->onTap = kit::weakAction(self, &LuckyViewController::shopCartButtonClick);
}

std::vector<PagedListViewController::List> LuckyViewController::makeLists() {
    const auto self = weakAs<LuckyViewController>();
    auto wins = RecordTableSource::of<LuckyRecordCell>(kit::weakAction(self, &LuckyViewController::showWin));
    wins->onSelect = kit::weakAction(self, &LuckyViewController::toggleRow);
    wins->heightOfRow = [self](int row) {
        const auto screen = self.lock();
        // Once the screen is gone, every row falls back to the folded height.
        return screen ? screen->rowHeight(row) : LuckyRecordCell::foldedHeight;
    };
    return {{.rows = std::move(wins), .rowHeight = LuckyRecordCell::foldedHeight}};
}

std::optional<PagedListViewController::PageRequest> LuckyViewController::pageRequest(int, int page) {
    // PIN carries the page number, and u_id the signed-in user.
    return PageRequest{&endpoints::USER_JACKPOTRECORD,
                       {{"PIN", std::to_string(page)}, {"u_id", SignedInUser::useridText()}}};
}

void LuckyViewController::refreshLuckyRecord() {
    // The reload of the first page goes through refreshAfterChange, with headerRereshing as the
    // refresh to run.
    refreshAfterChange(*myTableView(),
                       kit::weakAction(weakAs<LuckyViewController>(), &LuckyViewController::headerRereshing));
}

void LuckyViewController::pageMerged(int, PagedList::Outcome outcome, const kit::Json*) {
    // Rows of a new first page are other rows: none of them is unfolded yet.
    if (outcome == PagedList::Outcome::Replace || outcome == PagedList::Outcome::EmptyFirstPage) clickIndex_ = 0;
}

void LuckyViewController::showWin(LuckyRecordCell& cell, const kit::Json& win, int row) {
    // A reused cell is bound already; a new one gets the screen's buttons.
    if (!cell.luckyBaskButton()->onTap) {
        const auto self = weakAs<LuckyViewController>();
        cell.luckyBaskButton()->onTap = kit::weakAction(self, &LuckyViewController::baskButtonClick);
        cell.shareButton()->onTap = kit::weakAction(self, &LuckyViewController::shareButtonClick);
    }
    // With clickIndex_ at 0 the target is row -1, which matches no row, so every row is drawn
    // folded.
    cell.setLuckyRecordCellData(win, row == clickIndex_ - 1);
}

double LuckyViewController::rowHeight(int row) const {
    return row == clickIndex_ - 1 ? LuckyRecordCell::unfoldedHeight : LuckyRecordCell::foldedHeight;
}

void LuckyViewController::toggleRow(const kit::Json&, int row) {
    // For example, with clickIndex_ 3 (row 2 open), tapping row 2 gives 0 and folds it. Tapping
    // row 4 gives 5, which unfolds row 4 and folds row 2. The full reload redraws both the heights
    // and the strips.
    clickIndex_ = clickIndex_ == row + 1 ? 0 : row + 1;
    myTableView()->reloadData();
}

int LuckyViewController::rowOf(const kit::Button& button) const {
    // Walks up from the button until it reaches a view the table knows as a cell. It returns -1
    // when none is found.
    for (auto view = button.superview(); view; view = view->superview())
        if (auto row = myTableView()->indexPathForCell(*view)) return row->row;
    return -1;
}

void LuckyViewController::baskButtonClick(kit::Button& button) {
    const int row = rowOf(button);
    // The row is checked against the loaded records, since the index may be stale or the button
    // may sit outside any cell.
    if (row < 0 || row >= static_cast<int>(records().size())) return;
    auto editor = LuckyBaskViewController::create(records().at(static_cast<size_t>(row)));
    // The editor is only pushed while the list sits on a navigation stack.
    if (auto stack = navigationController()) stack->pushViewController(editor, true);
}

void LuckyViewController::shareButtonClick(kit::Button&) {
    auto& share = kit::ShareService::shared();
    // The timeline share is set up as an image message carrying the app's download URL.
    auto& moments = share.shareData(kit::ShareService::Target::WechatTimeline);
    moments.url = AppConfig::downLoadURL();
    moments.messageType = kit::ShareService::MessageType::Image;
    share.postShare(kit::ShareService::Target::WechatTimeline, "", glToUIImage(), shared_from_this(), [](int code) {
        // Only a posted result is logged; other codes pass silently.
        if (code == kit::ShareService::postedCode) kit::log("分享成功！");
    });
}

std::shared_ptr<kit::Picture> LuckyViewController::glToUIImage() {
    // The view is rendered at the picture store's pixel density. A failed rendering gives null.
    const auto screenshot = kit::Imaging::rendered(*view(), kit::PictureStore::kPixelsPerPoint);
    return screenshot ? addImage(*screenshot) : nullptr;
}

std::shared_ptr<kit::Picture> LuckyViewController::addImage(const kit::Picture& image) {
    // This stamp uses the bottom band, while the bask editor stamps photos across the centre.
    return Watermark::stamped(image, Watermark::bottomBand(image.size()));
}

// Leaves the wins list and returns to the cart screen.
void LuckyViewController::shopCartButtonClick() { ScreenHeader::returnToCart(*this); }
