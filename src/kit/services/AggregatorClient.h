#pragma once

#include "kit/foundation/Json.h"

#include <functional>
#include <string>

namespace kit {

// Stand-in for the payment-aggregator client. It takes signed transaction data (see
// AggregatorOrder) to the aggregator's payment service, which in sandbox mode lives beside the
// shop (on the host of the order's notify address) and settles the order there, and reports a
// status code with a result dictionary: 0 paid (`Signature` to check), -1 failed (`ErrorMsg`),
// 99 cancelled.
class AggregatorClient {
public:
    static constexpr int paid = 0;
    static constexpr int failed = -1;
    static constexpr int cancelled = 99;
    static constexpr const char* servicePath = "/service/aggregator/pay";

    using ResultHandler = std::function<void(int status, const Json& result)>;

    static AggregatorClient& shared();

    void setAppId(std::string appId, std::string channelId);
    const std::string& appId() const { return appId_; }
    const std::string& channelId() const { return channelId_; }
    // The scheme by which the wallet application would return during a payment.
    void setAppAlipayScheme(std::string scheme) { scheme_ = std::move(scheme); }
    const std::string& appAlipayScheme() const { return scheme_; }

    // The handler runs later on the main loop, once. Empty or unreadable transaction data and
    // an unreachable service report -1.
    void startPay(const std::string& transactionData, ResultHandler handler);

    // True when `signature` ("transdata=...&sign=...&signtype=RSA", as a paid result carries it)
    // is signed with the aggregator's key whose public half is `publicKey`.
    static bool checkPayResult(const std::string& signature, const std::string& publicKey);
    // The transaction such a `signature` signs: the aggregator's record of the payment
    // (`cporderid`, `money`, `result` 0 when paid, ...); null when it carries none.
    static Json signedTransaction(const std::string& signature);

    // Back to the state of a fresh process (for tests).
    void reset() { *this = AggregatorClient(); }

private:
    std::string appId_;
    std::string channelId_;
    std::string scheme_;
};

}  // namespace kit
