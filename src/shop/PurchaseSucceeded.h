#pragma once

#include "kit/foundation/Json.h"

#include <functional>
#include <string>

// What a paid purchase does, whoever takes its success: the coins are asked for again, what the
// order bought leaves the cart (with its badge) and the all-products list reloads at once,
// whatever becomes of the dialog (another one may be open and drop it), so the same shares can
// never be paid twice, while lines the order did not pay stay; then the success dialog titled
// "温馨提示" leads back to shopping or to the purchase records, each the taker's own way.
class PurchaseSucceeded {
public:
    PurchaseSucceeded() = delete;

    struct Ways {
        // "继续购物": the all-products tab.
        std::function<void()> continueShopping;
        // "查看抢单记录": the purchase records titled "抢单记录".
        std::function<void()> openRecords;
    };

    static constexpr const char* recordsTitle = "抢单记录";

    // The object of PaySucceedNotification: the message to show, the number of the order it
    // settles, so that only who awaits that order takes it, and what that order bought
    // (Cart::boughtBy; null when not known: the order was the whole cart).
    static kit::Json notice(const kit::Json& message, const std::string& orderNumber, const kit::Json& bought);
    static std::string orderNumberOf(const kit::Json& notice);
    static kit::Json boughtOf(const kit::Json& notice);

    // `notice`: the object of PaySucceedNotification. The effect (coins, cart, list), once per
    // success, whoever shows its dialog.
    static void takeEffect(const kit::Json& notice);
    static void showDialog(const kit::Json& notice, Ways ways);
};
