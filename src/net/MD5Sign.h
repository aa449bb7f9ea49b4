#pragma once

#include <string>
#include <string_view>

// The key decoder: turns the day's cipher text ("P0^:^P1^:^P2") into the signing key K, and the
// payment keys of the configuration into their plain form. Fetch the one shared instance through
// TYSignUtil::sharedMD5Sign().
class MD5Sign {
public:
    // Empty text when the cipher is empty, does not have exactly three parts, or skips both halves.
    std::string decodeCipher(std::string_view cipher) const;
};
