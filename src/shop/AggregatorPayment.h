#pragma once

#include "shop/AwaitedOrders.h"
#include "shop/PaymentKind.h"

#include "kit/foundation/Json.h"
#include "kit/services/AggregatorClient.h"
#include "kit/services/AggregatorOrder.h"

#include <optional>
#include <string>

// The aggregator channel: the order fields of a created order handed to the aggregator client,
// and the check of a paid result against the aggregator's public key and the order handed over.
class AggregatorPayment {
public:
    AggregatorPayment() = delete;

    // The fields the order builder is given; `amount` is the channel part (or top-up amount).
    static kit::AggregatorOrder order(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind);
    // Awaits the order (which buys `bought`, null for a top-up) and starts the payment.
    static void handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                         const kit::Json& bought, kit::AggregatorClient::ResultHandler handler);
    // The order `handedOver` when a paid result pays it, which is then settled: the
    // result's `Signature` checks with the decoded `IapppayPublicKey`, and the transaction it
    // signs is a payment (`result` 0) of that order (`cporderid`) for its awaited amount
    // (`money`). Nothing for a forged, replayed or foreign result.
    static std::optional<AwaitedOrders::Settled> settledOrder(const kit::Json& result, const std::string& handedOver);
};
