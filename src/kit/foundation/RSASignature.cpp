/*
 * Signs and verifies text with RSA keys given as bare Base64 key bodies. A body is wrapped in PEM
 * armour, parsed by OpenSSL and refused unless it is RSA, and signing also runs OpenSSL's key
 * check. Both directions hash with SHA-1 through the EVP digest interface, and signatures cross
 * the API as Base64 through OpenSSL's block codec.
 */
#include "kit/foundation/RSASignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

namespace kit {

namespace {

// Deleters that let unique_ptr release each OpenSSL object with its matching free call on every
// return path.
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct KeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

// Wraps a bare Base64 key body in PEM armour so that OpenSSL's PEM readers can take it.
std::string armoured(std::string_view body, std::string_view label) {
    // Whitespace is dropped first so that a key with line breaks is re-wrapped cleanly; e.g. a
    // 100-character body becomes lines of 64 and 36 characters.
    std::string compact;
    for (char c : body) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') compact += c;
    }
    std::string pem = "-----BEGIN " + std::string(label) + "-----\n";
    for (size_t i = 0; i < compact.size(); i += 64) pem += compact.substr(i, 64) + "\n";
    pem += "-----END " + std::string(label) + "-----\n";
    return pem;
}

// Answers null unless the body parses as the requested kind of key and that key is RSA.
KeyPtr readKey(std::string_view body, bool isPrivate) {
    const std::string pem = armoured(body, isPrivate ? "PRIVATE KEY" : "PUBLIC KEY");
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return nullptr;
    KeyPtr key(isPrivate ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                         : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
    return key;
}

bool passesKeyCheck(EVP_PKEY* key) {
    std::unique_ptr<EVP_PKEY_CTX, KeyContextFree> context(EVP_PKEY_CTX_new(key, nullptr));
    return context && EVP_PKEY_check(context.get()) == 1;
}

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    // Only whole 4-character groups are accepted, and an empty string is refused.
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    // Three bytes per group is the most the text can hold; e.g. "AAA=" gives a 3-byte buffer,
    // EVP_DecodeBlock reports 3, one '=' is counted and 2 bytes remain.
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    size_t padding = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
    if (padding > 2) return std::nullopt;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

std::string encodeBase64(const std::vector<unsigned char>& bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // writes; e.g. 5 bytes reserve 8 + 1 and the resize keeps 8.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

}  // namespace

std::optional<std::string> RSASignature::sign(std::string_view text, std::string_view privateKeyBase64) {
    KeyPtr key = readKey(privateKeyBase64, true);
    // A key that fails OpenSSL's consistency check is refused before any signing.
    if (!key || !passesKeyCheck(key.get())) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1)
        return std::nullopt;
    size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    // The first call, with a null buffer, only reports the largest possible length; the second
    // fills the buffer and the resize keeps the length actually written.
    if (EVP_DigestSign(context.get(), nullptr, &length, data, text.size()) != 1) return std::nullopt;
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(context.get(), signature.data(), &length, data, text.size()) != 1) return std::nullopt;
    signature.resize(length);
    return encodeBase64(signature);
}

bool RSASignature::verify(std::string_view text, std::string_view signatureBase64, std::string_view publicKeyBase64) {
    // Both inputs are decoded before either is checked, and a bad signature or key answers false.
    const auto signature = decodeBase64(signatureBase64);
    KeyPtr key = readKey(publicKeyBase64, false);
    if (!signature || !key) return false;
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

}  // namespace kit
