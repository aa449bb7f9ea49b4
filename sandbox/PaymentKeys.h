#pragma once

#include <string>

namespace sandbox {

// An RSA key pair as the payment services exchange keys: the Base64 body of the DER structure
// without armour lines (PKCS #8 private key, X.509 public key).
struct RsaKeyPair {
    std::string privateKey;
    std::string publicKey;
};

// The sandbox's own payment keys, made once per process: the merchant's pair (the client signs
// wallet orders with its private key), the wallet's pair (wallet results are signed with its
// private key, the client verifies with the public one) and the aggregator's application and
// platform pairs. The configuration hands the client the halves it needs.
struct PaymentKeys {
    RsaKeyPair merchant;
    RsaKeyPair wallet;
    RsaKeyPair aggregatorApp;
    RsaKeyPair aggregatorPlatform;

    static const PaymentKeys& shared();
};

}  // namespace sandbox
