#pragma once

#include "kit/foundation/Json.h"

#include <string>

// Routes the addresses by which outside applications return to the client: a wallet payment
// result (host "safepay" under the client's own scheme) is checked and announced; every other
// address belongs to the share client.
class ReturnAddressRouter {
public:
    static constexpr const char* walletResultHost = "safepay";

    static bool openURL(const std::string& address);
    // A wallet result that came back by address: a dialog for a failed, forged or replayed
    // result, else the success notification of the awaited order it pays, purchase or top-up.
    static void handleWalletResult(const kit::Json& resultDictionary);
};
