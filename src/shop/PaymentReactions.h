#pragma once

#include "kit/foundation/Json.h"

#include <optional>
#include <string>

// What the user sees once an outside payment reports back, for every path that reports one: the
// purchase and top-up screens (wallet callback, aggregator result) and the wallet's return
// address. A verified purchase posts PaySucceedNotification with "支付成功" and the order it
// settles, a verified top-up
// posts topUpSucceedShow; anything else shows why it failed.
class PaymentReactions {
public:
    PaymentReactions() = delete;

    // The answer of an order request (null when the request failed): true for a created order;
    // otherwise the refusal, or the failure, is shown in an untitled dialog.
    static bool isOrderCreated(const kit::Json* answer);

    // Who hears a wallet result: the screen that paid, or the return address.
    enum class WalletListener { purchase, topUp, returnAddress };

    // A verified result counts only for an awaited order, once, and announces that order's kind.
    // `handedOver` is the order the listening screen handed over, the only one its result may
    // answer; a result by return address (none) may answer any awaited order.
    static void walletResult(const kit::Json& dictionary, WalletListener listener,
                             const std::optional<std::string>& handedOver);
    // `status` and `result` as the aggregator client reports them for the order `handedOver`. A
    // paid result that does not check, or does not pay that order, shows the failure, for a
    // top-up as for a purchase.
    static void aggregatorResult(int status, const kit::Json& result, const std::string& handedOver);
};
