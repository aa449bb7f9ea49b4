/*
 * Signs and verifies texts with RSA over SHA-1 through OpenSSL's EVP digest interface. Keys arrive
 * as Base64 DER: readKey decodes them with fromBase64, then parses a private key with
 * d2i_AutoPrivateKey or a public key with d2i_PUBKEY. A decoding, key or OpenSSL failure gives
 * nullopt from signing and false from verifying.
 */
#include "sandbox/RsaSha1.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <vector>

namespace sandbox {

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
    std::string compact;
    // Line breaks are dropped so that wrapped bodies decode. Any other stray character is left for
    // EVP_DecodeBlock to reject.
    for (char c : text)
        if (c != '\n' && c != '\r') compact += c;
    if (compact.empty() || compact.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(compact.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                        static_cast<int>(compact.size()));
    if (written < 0) return std::nullopt;
    size_t padding = 0;
    // EVP_DecodeBlock counts '=' padding as zero bytes, so up to two are taken off. An 8-character
    // body ending in == writes 6 bytes, and 4 are kept.
    for (size_t i = compact.size(); i > 0 && compact[i - 1] == '=' && padding < 2; --i) ++padding;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

KeyPtr readKey(std::string_view base64, bool isPrivate) {
    const auto der = fromBase64(base64);
    if (!der) return KeyPtr(nullptr, EVP_PKEY_free);
    const unsigned char* cursor = der->data();
    const long size = static_cast<long>(der->size());
    return KeyPtr(isPrivate ? d2i_AutoPrivateKey(nullptr, &cursor, size) : d2i_PUBKEY(nullptr, &cursor, size),
                  EVP_PKEY_free);
}

}  // namespace

std::optional<std::string> rsaSha1Sign(std::string_view text, std::string_view privateKeyBase64) {
    KeyPtr key = readKey(privateKeyBase64, true);
    DigestPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1)
        return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    size_t length = 0;
    // The first call, with a null buffer, only reports the largest possible signature size. The
    // second call writes the signature and sets length to its real size.
    if (EVP_DigestSign(context.get(), nullptr, &length, data, text.size()) != 1) return std::nullopt;
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, data, text.size()) != 1) return std::nullopt;
    // Makes room for four characters per three bytes plus the NUL from EVP_EncodeBlock, which the
    // resize then drops.
    std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), signature.data(), static_cast<int>(length));
    encoded.resize(static_cast<size_t>(written));
    return encoded;
}

bool rsaSha1Verify(std::string_view text, std::string_view signatureBase64, std::string_view publicKeyBase64) {
    const auto signature = fromBase64(signatureBase64);
    KeyPtr key = readKey(publicKeyBase64, false);
    DigestPtr context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!signature || !key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

}  // namespace sandbox
