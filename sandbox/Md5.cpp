/*
 * Hashes the text with OpenSSL's one-shot digest and writes each digest byte as two lowercase hex
 * digits; a failed digest throws std::runtime_error instead of returning a partial hash.
 */
#include "sandbox/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace sandbox {

std::string md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0f];
    }
    return out;
}

}  // namespace sandbox
