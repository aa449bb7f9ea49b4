/*
 * Generates an RSA key with OpenSSL, DER-encodes its private half as PKCS #8 and its public half
 * as SubjectPublicKeyInfo, and turns each into a single line of Base64.
 */
#include "support/TestRSAKeys.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

std::string base64(const unsigned char* data, int length) {
    // EVP_EncodeBlock writes 4 characters for every 3 bytes, rounded up, plus a NUL: 162 bytes
    // need 216 + 1. The string is then cut to the returned length, which drops the NUL.
    std::string text(4 * ((static_cast<size_t>(length) + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, length);
    text.resize(static_cast<size_t>(written));
    return text;
}

}  // namespace

TestRSAKeys TestRSAKeys::generate(unsigned bits) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(bits), EVP_PKEY_free);
    if (!key) throw std::runtime_error("RSA key generation failed");
    TestRSAKeys keys;
    {
        std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(EVP_PKEY2PKCS8(key.get()),
                                                                                       PKCS8_PRIV_KEY_INFO_free);
        // Given a null pointer, i2d allocates the buffer itself, which is why it is released with
        // OPENSSL_free once it has been encoded.
        unsigned char* der = nullptr;
        const int length = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &der);
        keys.privateKey = base64(der, length);
        OPENSSL_free(der);
    }
    {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key.get(), &der);
        keys.publicKey = base64(der, length);
        OPENSSL_free(der);
    }
    return keys;
}
