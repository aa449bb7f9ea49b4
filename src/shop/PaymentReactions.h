#pragma once

#include "shop/PaymentKind.h"

#include "kit/foundation/Json.h"

// What the user sees once an outside payment reports back, for every path that reports one: the
// purchase and top-up screens (wallet callback, aggregator result) and the wallet's return
// address. A verified purchase posts PaySucceedNotification with "支付成功", a verified top-up
// posts topUpSucceedShow; anything else shows why it failed.
class PaymentReactions {
public:
    PaymentReactions() = delete;

    // The answer of an order request (null when the request failed): true for a created order;
    // otherwise the refusal, or the failure, is shown in an untitled dialog.
    static bool isOrderCreated(const kit::Json* answer);

    // Who hears a wallet result: the screen that paid, or the return address, which tells a
    // purchase from a top-up by the stored `zfbPayType`.
    enum class WalletListener { purchase, topUp, returnAddress };

    static void walletResult(const kit::Json& dictionary, WalletListener listener);
    // `status` and `result` as the aggregator client reports them. A paid result whose signature
    // does not check shows the failure, for a top-up as for a purchase.
    static void aggregatorResult(int status, const kit::Json& result, PaymentKind kind);
};
