#pragma once

#include "kit/foundation/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// Stand-in for the mobile-wallet client. Paying takes the signed order text to the wallet's
// payment service, which in sandbox mode lives beside the shop (on the host of the order's
// `notify_url`) and settles the order there. The result dictionary (`resultStatus`, `memo`,
// `result`) comes back either to the callback given with the order or, when the wallet
// application returns by address, through the application's inbound address
// ("SCHEME://safepay/?RESULT", RESULT the percent-encoded JSON of the dictionary), whose
// processing reports the dictionary to its own handler; while the wallet application stays open
// (the service answers "later"), nothing comes back.
class WalletClient {
public:
    using ResultHandler = std::function<void(const Json& resultDictionary)>;
    static constexpr const char* servicePath = "/service/wallet/pay";

    static WalletClient& shared();

    // The callback runs later on the main loop, at most once; an unreachable service reports
    // the status 6002.
    void payOrder(const std::string& orderString, const std::string& scheme, ResultHandler callback);

    // The handler receives the decoded dictionary, or null when the address carries none.
    void processOrderWithPaymentResult(std::string_view address, const ResultHandler& handler);

    // The address the wallet application opens to return `result` to the client.
    static std::string resultAddress(std::string_view scheme, const Json& result);
};

}  // namespace kit
