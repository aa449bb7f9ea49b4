/*
 * Turns the outcome of order creation and of outside payments into what the user sees.
 * isOrderCreated screens an order answer. walletResult checks a wallet result against the
 * configured public key, ties it to an awaited order through WalletPayment and announces it.
 * aggregatorResult does the same through AggregatorPayment. announce posts the purchase or top-up
 * notification according to the settled order's kind.
 */
#include "shop/PaymentReactions.h"

#include "net/WalletResult.h"
#include "session/AppConfig.h"
#include "session/StringChecks.h"
#include "shop/AggregatorPayment.h"
#include "shop/PurchaseSucceeded.h"
#include "shop/ShopNotifications.h"
#include "shop/WalletPayment.h"
#include "ui/CommodityRecord.h"
#include "ui/CustomDialogView.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/AggregatorClient.h"
#include "kit/ui/AlertView.h"

namespace {

// The fixed failure text shared by the null and the non-object answers of isOrderCreated.
constexpr const char* orderFailedMessage = "支付请求失败，请稍后重试";

void showUntitled(const std::string& message, const char* button) {
    // The dialog has an empty title and an empty completion, so it only informs the user.
    CustomDialogView::create("", message, {button})->showWithCompletion({});
}

void showAlert(const std::string& message) { kit::AlertView::create("温馨提示", message, {"确定"})->show(); }

// The client's failure text, or "交易失败" when it gave none.
std::string errorMessageOf(const kit::Json& result) {
    const std::string message = kit::displayText(result, "ErrorMsg");
    // A blank failure text falls back to the fixed one, so the dialog never shows an empty
    // message.
    return isBlankString(std::string_view(message)) ? "交易失败" : message;
}

// The success of the settled order `orderNumber`.
void announce(const AwaitedOrders::Settled& order, const std::string& orderNumber) {
    auto& center = kit::NotificationCenter::defaultCenter();
    // A purchase posts the order number and the bought lines, so that its taker can match the
    // order; a top-up posts no object.
    if (order.kind == PaymentKind::purchase)
        center.post(ShopNotifications::PaySucceedNotification,
                    PurchaseSucceeded::notice("支付成功", orderNumber, order.bought));
    else
        center.post(ShopNotifications::topUpSucceedShow);
}

}  // namespace

bool PaymentReactions::isOrderCreated(const kit::Json* answer) {
    if (!answer) {
        showUntitled(orderFailedMessage, "确定");
        return false;
    }
    if (!answer->is_object()) {
        // The non-object case gets the fixed message with a mark appended, which tells it apart
        // from a request that returned nothing.
        showUntitled(std::string(orderFailedMessage) + "！", "确定");
        return false;
    }
    if (kit::textOf(*answer, "succeed") == "1") return true;
    showUntitled(kit::displayText(*answer, "msg"), "知道了");
    return false;
}

void PaymentReactions::walletResult(const kit::Json& dictionary, WalletListener listener,
                                    const std::optional<std::string>& handedOver) {
    // The top-up screen closes its refusals with "知道了"; the other listeners with "确定".
    const char* refusalButton = listener == WalletListener::topUp ? "知道了" : "确定";
    // The signature is checked before anything in the result is read. Each failure shows one
    // dialog and returns without posting.
    switch (WalletResult::check(dictionary, AppConfig::paymentKey("AlipayPubKey"))) {
        case WalletResult::Outcome::noRecord:
            return showUntitled("交易异常", refusalButton);
        case WalletResult::Outcome::notPaid:
            return showUntitled("交易失败", refusalButton);
        case WalletResult::Outcome::signatureInvalid:
            // A bad signature closes with the same button for every listener.
            return showUntitled("交易错误", "确定");
        case WalletResult::Outcome::verified:
            break;
    }
    // A genuine result counts only for the order it answers, and only once: a replay of an
    // earlier order's result must not pay the order waiting now.
    const WalletResult result = *WalletResult::from(dictionary);
    const auto order = WalletPayment::settledOrder(result, handedOver);
    // When no awaited order is settled, the user sees one dialog and no notification is posted.
    if (!order) return showUntitled("交易异常", refusalButton);
    // The order number comes from the signed "out_trade_no" field; when that field is absent, an
    // empty number is posted.
    announce(*order, result.signedField("out_trade_no").value_or(""));
}

void PaymentReactions::aggregatorResult(int status, const kit::Json& result, const std::string& handedOver) {
    // A cancel shows the fixed failure text without reading result.
    if (status == kit::AggregatorClient::cancelled) return showAlert("交易失败");
    const auto order =
        status == kit::AggregatorClient::failed ? std::nullopt : AggregatorPayment::settledOrder(result, handedOver);
    if (!order) return showAlert(errorMessageOf(result));
    // The success is announced under handedOver, the order this result was reported for.
    announce(*order, handedOver);
}
