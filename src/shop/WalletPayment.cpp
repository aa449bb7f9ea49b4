/*
 * Builds a wallet payment and hands it over. orderText writes the order's fields as key="value"
 * pairs, signedOrder appends the RSA signature, and handOver checks the three keys, records the
 * order as awaited and gives it to the wallet client with the callback. settledOrder takes a
 * wallet result back and settles it only when it answers the order that was handed over.
 */
#include "shop/WalletPayment.h"

#include "kit/foundation/RSASignature.h"
#include "kit/foundation/UserDefaults.h"
#include "net/SignedRequest.h"
#include "net/UrlEscaping.h"
#include "session/AppConfig.h"
#include "shop/AwaitedOrders.h"
#include "ui/CustomDialogView.h"

#include <utility>
#include <vector>

namespace {

std::string notifyAddress(PaymentKind kind) {
    // Purchases and top-ups report to different notify addresses.
    return SignedRequest::addressOf(Folder::sdk,
                                    kind == PaymentKind::purchase ? "PAY_ZHIFUBAO_BACK" : "PAY_TOPUP_BACK_ZFB");
}

// An answer value as text; nothing when the answer lacks it.
std::optional<std::string> answerValue(const kit::Json& answer, const char* key) {
    // A missing key or a null value gives no value, so that field is left out of the order text
    // rather than written empty.
    if (!answer.is_object() || !answer.contains(key) || answer[key].is_null()) return std::nullopt;
    return kit::textOf(answer[key]);
}

void showMissingKey() {
    CustomDialogView::create("温馨提示", WalletPayment::missingKeyMessage, {"确定"})->showWithCompletion({});
}

}  // namespace

std::string WalletPayment::orderText(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind) {
    // The pairs appear in the text in this order, and the signature covers exactly that text.
    const std::vector<std::pair<const char*, std::optional<std::string>>> fields = {
        {"partner", AppConfig::paymentKey("AlipayPartnerID")},
        {"seller_id", AppConfig::paymentKey("AlipaySellerID")},
        {"out_trade_no", answerValue(orderAnswer, "out_trade_no")},
        {"subject", answerValue(orderAnswer, "name")},
        {"body", answerValue(orderAnswer, "description")},
        {"total_fee", amount},
        {"notify_url", notifyAddress(kind)},
        {"service", "mobile.securitypay.pay"},
        {"payment_type", "1"},
        {"_input_charset", "utf-8"},
        {"it_b_pay", "30m"},
        {"show_url", mobileSite},
    };
    std::string text;
    for (const auto& [key, value] : fields) {
        // Fields without a value are dropped, and an ampersand goes only between two written
        // pairs. With subject and body missing, the text runs partner, seller_id, out_trade_no,
        // then total_fee.
        if (!value) continue;
        if (!text.empty()) text += "&";
        text += std::string(key) + "=\"" + *value + "\"";
    }
    return text;
}

std::optional<std::string> WalletPayment::signedOrder(const std::string& orderText, const std::string& privateKey) {
    const auto signature = kit::RSASignature::sign(orderText, privateKey);
    if (!signature) return std::nullopt;
    // The signature is URL-escaped inside its quotes; the signed text before it is sent as
    // written.
    return orderText + "&sign=\"" + escapeQueryValue(*signature) + "\"&sign_type=\"RSA\"";
}

bool WalletPayment::handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                             const kit::Json& bought, kit::WalletClient::ResultHandler callback) {
    // A missing key stops the payment before anything is recorded, so no order is awaited that the
    // wallet never received.
    if (AppConfig::paymentKey("AlipayPartnerID").empty() || AppConfig::paymentKey("AlipaySellerID").empty() ||
        AppConfig::paymentKey("AlipayPartnerPrivKey").empty()) {
        showMissingKey();
        return false;
    }
    // `zfbPayType` still names the kind of the latest wallet payment; no result is judged by it,
    // each follows the kind of the order it answers. Awaiting the order puts it in the file.
    kit::UserDefaults::standard().set("zfbPayType", kind == PaymentKind::purchase ? "1" : "2");
    const auto order = signedOrder(orderText(orderAnswer, amount, kind), AppConfig::paymentKey("AlipayPartnerPrivKey"));
    // A key that cannot sign is as good as none; saying so beats leaving the user with an
    // unpaid order and no word.
    if (!order) {
        showMissingKey();
        return false;
    }
    // The order is awaited only after signing succeeded, just before the wallet gets it.
    AwaitedOrders::await(AwaitedOrders::orderNumberOf(orderAnswer), amount, kind, bought);
    kit::WalletClient::shared().payOrder(*order, returnScheme, std::move(callback));
    return true;
}

std::optional<AwaitedOrders::Settled> WalletPayment::settledOrder(const WalletResult& result,
                                                                  const std::optional<std::string>& handedOver) {
    // A result without an order number reads as the empty number.
    const std::string orderNumber = result.signedField("out_trade_no").value_or("");
    // When a number was handed over, a result for any other order is not settled at all.
    if (handedOver && orderNumber != *handedOver) return std::nullopt;
    return AwaitedOrders::settle(orderNumber, result.signedField("total_fee").value_or(""));
}
