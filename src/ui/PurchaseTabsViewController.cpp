/*
 * Turns Purchases into list-screen settings and holds the refresh notification for buildContent.
 * buildContent adds the cart button, lets the base build the list, then observes the notification
 * so that it reloads the shown tab. addOverList creates the lucky-number popup over the list, and
 * the popup's busy changes drive the base indicator. purchaseRows builds the table source whose
 * cells rebind their buttons to the row they show.
 */
#include "ui/PurchaseTabsViewController.h"

#include "ui/IndentListCell.h"
#include "ui/Style.h"
#include "ui/YJAlertView.h"

#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/WeakAction.h"

PurchaseTabsViewController::PurchaseTabsViewController(std::string title, Purchases purchases)
    : PagedListViewController({.title = std::move(title),
                               .background = Palette::screenBackground(),
                               .tabs = std::move(purchases.tabs),
                               .failedRefresh = purchases.failedRefresh,
                               .blockHeight = purchases.blockHeight,
                               .placeholderDrop = purchases.placeholderDrop}),
      refreshNotification_(purchases.refreshNotification) {}

void PurchaseTabsViewController::buildContent() {
    const auto self = weakAs<PurchaseTabsViewController>();
    header()->addCartButton(self);
    PagedListViewController::buildContent();
    // The observation is kept in refreshObservation_, and the action reaches the screen only
    // through a weak reference.
    refreshObservation_ = kit::NotificationCenter::defaultCenter().observe(
        refreshNotification_, kit::weakAction(self, &PurchaseTabsViewController::reloadShownList));
}

void PurchaseTabsViewController::addOverList() {
    popup_ = LuckyNumberPopup::create(view());
    popup_->onBusyChanged =
        kit::weakAction(weakAs<PurchaseTabsViewController>(), &PurchaseTabsViewController::busyChanged);
}

// The popup's requests reuse the list's busy indicator.
void PurchaseTabsViewController::busyChanged(bool busy) { myIndicatorView()->setAnimating(busy); }

void PurchaseTabsViewController::addShopCartClick(int row) {
    const kit::Json* record = recordAt(row);
    // recordAt is null past the shown list's end, so a button on a row that is gone does nothing.
    if (!record) return;
    kit::log("购买记录    第{}行", row);
    buyAgain(*record);
    // The alert goes on top of the screen's view after the period has been handed to buyAgain.
    view()->addSubview(YJAlertView::create());
}

std::shared_ptr<RecordTableSource> PurchaseTabsViewController::purchaseRows(bool isSelf) {
    const auto self = weakAs<PurchaseTabsViewController>();
    auto rows =
        RecordTableSource::of<IndentListCell>([self, isSelf](IndentListCell& cell, const kit::Json& record, int row) {
            const auto screen = self.lock();
            // Without the screen, the rows are filled as if reduced mode were off.
            cell.setIndentListCellData(record, isSelf, screen && screen->isReducedMode());
            // A reused cell's buttons are bound again to the row it shows now.
            cell.luckyNumButton()->onTap = kit::weakAction(self, &PurchaseTabsViewController::luckyNumButtonClick, row);
            cell.buyButton()->onTap = kit::weakAction(self, &PurchaseTabsViewController::addShopCartClick, row);
        });
    // A selected row opens its period's draw page; the row index is unused.
    rows->onSelect = kit::weakAction(
        self, [](PurchaseTabsViewController& screen, const kit::Json& record, int) { screen.openPeriod(record); });
    return rows;
}
