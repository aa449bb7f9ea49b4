/*
 * Builds and reads the object of PaySucceedNotification and applies a purchase's success.
 * takeEffect asks for the user info again, takes the bought lines out of the shared cart or clears
 * it, and reloads the product list. showDialog then offers the two ways on.
 */
#include "shop/PurchaseSucceeded.h"

#include "session/Cart.h"
#include "session/SessionNotifications.h"
#include "shop/ShopNotifications.h"
#include "ui/CustomDialogView.h"

#include "kit/foundation/NotificationCenter.h"

#include <utility>

kit::Json PurchaseSucceeded::notice(const kit::Json& message, const std::string& orderNumber, const kit::Json& bought) {
    kit::Json notice = {{"message", message}, {"out_trade_no", orderNumber}};
    // bought is kept only when it is an array, and anything else is left out; boughtOf then reads
    // the missing key as null.
    if (bought.is_array()) notice["bought"] = bought;
    return notice;
}

std::string PurchaseSucceeded::orderNumberOf(const kit::Json& notice) {
    return kit::displayText(notice, "out_trade_no");
}

kit::Json PurchaseSucceeded::boughtOf(const kit::Json& notice) {
    // A non-object notice, or one without "bought", gives null.
    return notice.is_object() && notice.contains("bought") ? notice["bought"] : kit::Json();
}

void PurchaseSucceeded::takeEffect(const kit::Json& notice) {
    auto& center = kit::NotificationCenter::defaultCenter();
    center.post(SessionNotifications::GetUserInfoNotification);
    const kit::Json bought = boughtOf(notice);
    // A null bought list means the order was the whole cart, so the whole cart is cleared.
    if (bought.is_array())
        Cart::shared().takeOut(bought);
    else
        Cart::shared().clear();
    center.post(ShopNotifications::UpdateAllCommodityList);
}

void PurchaseSucceeded::showDialog(const kit::Json& notice, Ways ways) {
    CustomDialogView::create("温馨提示", kit::displayText(notice, "message"), {"继续购物", "查看抢单记录"})
        ->showWithCompletion([ways = std::move(ways)](int index) {
            // Index 1 is the second button. Every other index runs continueShopping, and an empty
            // way does nothing.
            const auto& way = index == 1 ? ways.openRecords : ways.continueShopping;
            if (way) way();
        });
}
