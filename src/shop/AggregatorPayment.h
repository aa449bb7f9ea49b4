#pragma once

#include "shop/PaymentKind.h"

#include "kit/foundation/Json.h"
#include "kit/services/AggregatorClient.h"
#include "kit/services/AggregatorOrder.h"

#include <string>

// The aggregator channel: the order fields of a created order handed to the aggregator client,
// and the check of a paid result against the aggregator's public key.
class AggregatorPayment {
public:
    AggregatorPayment() = delete;

    // The fields the order builder is given; `amount` is the channel part (or top-up amount).
    static kit::AggregatorOrder order(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind);
    static void handOver(const kit::Json& orderAnswer, const std::string& amount, PaymentKind kind,
                         kit::AggregatorClient::ResultHandler handler);
    // A paid result's `Signature` checks with the decoded `IapppayPublicKey`.
    static bool isVerified(const kit::Json& result);
};
