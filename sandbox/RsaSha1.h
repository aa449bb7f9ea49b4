#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// RSA signatures (PKCS #1 v1.5 over SHA-1) as the payment services make and check them, with
// keys in the services' form: Base64 bodies of a PKCS #8 private key or an X.509 public key.
// The sandbox keeps its own copy rather than the client's, so that the two check each other.
std::optional<std::string> rsaSha1Sign(std::string_view text, std::string_view privateKeyBase64);
bool rsaSha1Verify(std::string_view text, std::string_view signatureBase64, std::string_view publicKeyBase64);

}  // namespace sandbox
