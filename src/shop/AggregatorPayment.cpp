/*
 * Builds the aggregator order from a created order's answer, starts the payment, and later
 * verifies a returned result before settling it. handOver records the order in AwaitedOrders
 * before starting the client, so any result refers to an order already awaited. settledOrder
 * checks the signature against the stored public key, the order id and a zero result code, then
 * leaves the amount check to AwaitedOrders::settle.
 */
#include "shop/AggregatorPayment.h"

#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "shop/AwaitedOrders.h"
#include "shop/WalletPayment.h"

kit::AggregatorOrder AggregatorPayment::order(const kit::Json& orderAnswer, const std::string& amount,
                                              PaymentKind kind) {
    kit::AggregatorOrder order;
    order.appId = AppConfig::paymentKey("IapppayAppID");
    order.merchantPrivateKey = AppConfig::paymentKey("IapppayPrivateKey");
    // Purchases and top-ups get different server callback addresses.
    order.notifyURL =
        SignedRequest::addressOf(Folder::sdk, kind == PaymentKind::purchase ? "PAY_AIBEI_BACK" : "PAY_TOPUP_BACK_AB");
    order.merchantOrderId = kit::textOf(orderAnswer, "out_trade_no");
    // A single fixed wares id; the order's own name and description carry what is bought.
    order.waresId = "1";
    order.price = amount;
    order.appUserId = SignedInUser::useridText();
    order.waresName = kit::textOf(orderAnswer, "name");
    order.privateInfo = kit::textOf(orderAnswer, "description");
    return order;
}

void AggregatorPayment::handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                                 const kit::Json& bought, kit::AggregatorClient::ResultHandler handler) {
    // Stored before startPay, so no result can come back for an order that is not yet awaited.
    AwaitedOrders::await(AwaitedOrders::orderNumberOf(orderAnswer), amount, kind, bought);
    auto& client = kit::AggregatorClient::shared();
    client.setAppAlipayScheme(WalletPayment::returnScheme);
    client.startPay(order(orderAnswer, amount, kind).transactionData(), std::move(handler));
}

std::optional<AwaitedOrders::Settled> AggregatorPayment::settledOrder(const kit::Json& result,
                                                                      const std::string& handedOver) {
    const std::string signature = kit::displayText(result, "Signature");
    if (!kit::AggregatorClient::checkPayResult(signature, AppConfig::paymentKey("IapppayPublicKey")))
        return std::nullopt;
    const kit::Json transaction = kit::AggregatorClient::signedTransaction(signature);
    // Rejects a genuinely signed result that names another order or whose result code is not "0".
    if (kit::displayText(transaction, "cporderid") != handedOver || kit::displayText(transaction, "result") != "0")
        return std::nullopt;
    return AwaitedOrders::settle(handedOver, kit::displayText(transaction, "money"));
}
