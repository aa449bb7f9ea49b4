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
    // A wallet result that came back by address: a dialog for a failed or forged result, else
    // the purchase or top-up success notification, by the stored `zfbPayType`.
    static void handleWalletResult(const kit::Json& resultDictionary);
};
