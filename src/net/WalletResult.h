#pragma once

#include "kit/foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>

// What the wallet client reports after a payment, read from its result dictionary, and the
// check of the signed result against the wallet service's public key. The purchase, top-up and
// return-address paths all decide what the user sees from `check`.
class WalletResult {
public:
    static constexpr int paidStatus = 9000;

    enum class Outcome { noRecord, notPaid, signatureInvalid, verified };

    // Nothing when `dictionary` is not a dictionary. Missing keys give the status 0.
    static std::optional<WalletResult> from(const kit::Json& dictionary);

    // `publicKeyBase64` is the decoded wallet public key (X.509 structure, Base64 body).
    static Outcome check(const kit::Json& dictionary, std::string_view publicKeyBase64);

    // The value of `key="value"` in the signed text; nothing when it is not there.
    std::optional<std::string> signedField(std::string_view key) const;

    int statusCode = 0;
    std::string memo;
    // Only for a paid result, and only when their markers are found in the `result` text.
    std::optional<std::string> signedText;
    std::optional<std::string> signType;
    std::optional<std::string> signature;
};
