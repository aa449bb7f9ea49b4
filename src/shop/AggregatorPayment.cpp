#include "shop/AggregatorPayment.h"

#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "shop/WalletPayment.h"

kit::AggregatorOrder AggregatorPayment::order(const kit::Json& orderAnswer, const std::string& amount,
                                              PaymentKind kind) {
    kit::AggregatorOrder order;
    order.appId = AppConfig::paymentKey("IapppayAppID");
    order.merchantPrivateKey = AppConfig::paymentKey("IapppayPrivateKey");
    order.notifyURL =
        SignedRequest::addressOf(Folder::sdk, kind == PaymentKind::purchase ? "PAY_AIBEI_BACK" : "PAY_TOPUP_BACK_AB");
    order.merchantOrderId = kit::textOf(orderAnswer, "out_trade_no");
    order.waresId = "1";
    order.price = amount;
    order.appUserId = SignedInUser::useridText();
    order.waresName = kit::textOf(orderAnswer, "name");
    order.privateInfo = kit::textOf(orderAnswer, "description");
    return order;
}

void AggregatorPayment::handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                                 kit::AggregatorClient::ResultHandler handler) {
    auto& client = kit::AggregatorClient::shared();
    client.setAppAlipayScheme(WalletPayment::returnScheme);
    client.startPay(order(orderAnswer, amount, kind).transactionData(), std::move(handler));
}

bool AggregatorPayment::isVerified(const kit::Json& result) {
    return result.is_object() && kit::AggregatorClient::checkPayResult(kit::textOf(result, "Signature"),
                                                                       AppConfig::paymentKey("IapppayPublicKey"));
}
