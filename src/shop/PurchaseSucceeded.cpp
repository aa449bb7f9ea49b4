#include "shop/PurchaseSucceeded.h"

#include "session/Cart.h"
#include "session/SessionNotifications.h"
#include "shop/ShopNotifications.h"
#include "ui/CustomDialogView.h"

#include "kit/foundation/NotificationCenter.h"

#include <utility>

kit::Json PurchaseSucceeded::notice(const kit::Json& message, const std::string& orderNumber) {
    return {{"message", message}, {"out_trade_no", orderNumber}};
}

std::string PurchaseSucceeded::orderNumberOf(const kit::Json& notice) {
    return kit::displayText(notice, "out_trade_no");
}

void PurchaseSucceeded::show(const kit::Json& notice, Ways ways) {
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(SessionNotifications::GetUserInfoNotification);
    Cart::shared().clear();
    center.post(ShopNotifications::UpdateAllCommodityList);
    CustomDialogView::create("温馨提示", kit::displayText(notice, "message"), {"继续购物", "查看抢单记录"})
        ->showWithCompletion([ways = std::move(ways)](int index) {
            const auto& way = index == 1 ? ways.openRecords : ways.continueShopping;
            if (way) way();
        });
}
