/*
 * Hashes text to lowercase hex MD5 through OpenSSL's EVP interface, counts the seconds until a
 * Unix time against kit::Clock, and holds the shared MD5Sign.
 */
#include "net/TYSignUtil.h"

#include "kit/foundation/Clock.h"

#include <openssl/evp.h>

#include <cmath>
#include <limits>

std::string TYSignUtil::md5String(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest writes the digest length (16 for MD5) into length, and that length drives the hex
    // loop.
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string result;
    result.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0x0F];
    }
    return result;
}

std::int32_t TYSignUtil::secondsUntilTime(std::int64_t unixTime) {
    double left = static_cast<double>(unixTime) - kit::Clock::now();
    // Written as !(left > 0) so that a NaN difference also gives 0.
    if (!(left > 0)) return 0;
    if (left >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    // For example, 90.7 seconds left gives 90.
    return static_cast<std::int32_t>(std::trunc(left));
}

const MD5Sign& TYSignUtil::sharedMD5Sign() {
    static const MD5Sign shared;  // initialised once, thread-safe
    return shared;
}
