#include "sandbox/CipherEncoder.h"

#include "net/TYSignUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sandbox encodes, the client decodes: each side is written on its own, so a key that
// survives the round trip shows both agree on every step of the cipher text.
TEST(CipherEncoderTest, ClientDecoderGetsTheKeyBack) {
    const std::string keys[] = {
        "v9dW2BR5Qm7Sm4Vb",                                               // mixed, both halves and the decoy in use
        "0123456789",                                                     // digits only: leading zero, no second half
        "0000000000000000000",                                            // zeros across several nine-digit groups
        "abcdefXYZ",                                                      // letters only: first half skipped
        "a1",                                                             // shortest mixed
        "7",                                                              // one digit
        "-----BEGIN KEY-----\nMIIB+/=09az%^&*()~:!@\n-----END KEY-----",  // a key in PEM form
        "",
    };
    for (const std::string& key : keys) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            const std::string cipher = sandbox::encodeCipher(key, seed);
            ASSERT_EQ(TYSignUtil::sharedMD5Sign().decodeCipher(cipher), key) << "seed " << seed << " cipher " << cipher;
        }
    }
}

TEST(CipherEncoderTest, RefusesKeysOutsidePrintableAscii) {
    EXPECT_THROW(sandbox::encodeCipher("密钥", 1), std::invalid_argument);
    EXPECT_THROW(sandbox::encodeCipher(std::string("a\0b", 3), 1), std::invalid_argument);
}

}  // namespace
