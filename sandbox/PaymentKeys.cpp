/*
 * Generates the sandbox's RSA key pairs with OpenSSL and keeps each half as Base64 of its DER
 * encoding. makePair writes the private half as PKCS #8 and the public half as X.509 through
 * derBase64, which lets the i2d writer allocate the buffer and then frees it. PaymentKeys::shared
 * builds the four pairs on its first call.
 */
#include "sandbox/PaymentKeys.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace sandbox {

namespace {

std::string base64(const unsigned char* data, int size) {
    // Holds four characters for every three bytes, rounded up, plus the NUL that EVP_EncodeBlock
    // writes: 5 bytes give room for 9, and the resize keeps 8.
    std::string out(static_cast<size_t>(4 * ((size + 2) / 3)) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, size);
    out.resize(static_cast<size_t>(written));
    return out;
}

template <typename Writer>
std::string derBase64(EVP_PKEY* key, Writer write) {
    unsigned char* der = nullptr;
    const int size = write(key, &der);
    if (size <= 0) throw std::runtime_error("cannot write an RSA key");
    std::string text = base64(der, size);
    OPENSSL_free(der);
    return text;
}

RsaKeyPair makePair() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(1024), EVP_PKEY_free);
    if (!key) throw std::runtime_error("cannot make an RSA key");
    auto pkcs8 = [](EVP_PKEY* k, unsigned char** out) {
        PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(k);
        const int size = info ? i2d_PKCS8_PRIV_KEY_INFO(info, out) : -1;
        PKCS8_PRIV_KEY_INFO_free(info);
        return size;
    };
    return {derBase64(key.get(), pkcs8),
            derBase64(key.get(), [](EVP_PKEY* k, unsigned char** out) { return i2d_PUBKEY(k, out); })};
}

}  // namespace

const PaymentKeys& PaymentKeys::shared() {
    static const PaymentKeys keys{makePair(), makePair(), makePair(), makePair()};
    return keys;
}

}  // namespace sandbox
