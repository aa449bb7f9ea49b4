#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// RSA signatures (PKCS #1 v1.5 over a SHA-1 digest) as the wallet service exchanges them.
// Keys arrive as the Base64 body of their DER structure without armour lines: a PKCS #8
// private key for signing, an X.509 public key for verifying. Line breaks in a key are ignored.
class RSASignature {
public:
    // The standard Base64 signature (padding kept, no line breaks) of the UTF-8 bytes of `text`;
    // nothing when the key cannot be read or fails the key check.
    static std::optional<std::string> sign(std::string_view text, std::string_view privateKeyBase64);

    // True only when `signatureBase64` decodes and is a valid signature of `text` by the key.
    static bool verify(std::string_view text, std::string_view signatureBase64, std::string_view publicKeyBase64);
};

}  // namespace kit
