#pragma once

#include <string>

namespace kit {

// The aggregator client's order builder: the fields of one payment, turned into the signed
// transaction data that starts it.
struct AggregatorOrder {
    std::string appId;
    std::string merchantPrivateKey;  // Base64 body of a PKCS #8 key
    std::string notifyURL;
    std::string merchantOrderId;
    std::string waresId;
    std::string price;
    std::string appUserId;
    std::string waresName;
    std::string privateInfo;

    // "transdata=JSON&sign=SIGNATURE&signtype=RSA" (both values percent-encoded), the JSON
    // holding the fields and the signature RSA/SHA-1 over it; empty when the key cannot sign.
    std::string transactionData() const;
};

}  // namespace kit
