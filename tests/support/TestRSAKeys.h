#pragma once

#include <string>

// A freshly generated RSA key pair in the wallet's key form: Base64 bodies of the PKCS #8
// private key and of the X.509 public key, without armour lines.
struct TestRSAKeys {
    std::string privateKey;
    std::string publicKey;

    static TestRSAKeys generate(unsigned bits = 1024);
};
