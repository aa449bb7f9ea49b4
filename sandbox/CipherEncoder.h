#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sandbox {

// Turns a key of printable ASCII characters (line breaks and tabs allowed, as in PEM keys) into the day's cipher text
// ("P0^:^P1^:^P2") that the client's key decoding turns back into the same key. Digits travel in the octal groups of
// the first two parts, every other character in the third part; one position is also given a
// decoy digit in the first parts so that the third part's precedence is exercised. `seed` varies
// the separators, key numbers and order without changing what the text decodes to.
std::string encodeCipher(std::string_view key, std::uint64_t seed);

}  // namespace sandbox
