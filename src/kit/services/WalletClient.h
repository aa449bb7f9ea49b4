#pragma once

#include "kit/foundation/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// Stand-in for the mobile-wallet client. When the wallet application returns to the client by
// address ("SCHEME://safepay/?RESULT", RESULT the percent-encoded JSON of the result
// dictionary), processing that address reports the result dictionary to the handler.
class WalletClient {
public:
    using ResultHandler = std::function<void(const Json& resultDictionary)>;

    static WalletClient& shared();

    // The handler receives the decoded dictionary, or null when the address carries none.
    void processOrderWithPaymentResult(std::string_view address, const ResultHandler& handler);

    // The address the wallet application opens to return `result` to the client.
    static std::string resultAddress(std::string_view scheme, const Json& result);
};

} // namespace kit
