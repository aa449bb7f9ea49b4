#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kit::clusters {

// Where a text may be cut without splitting what a person sees as one character: a letter and
// its marks, an emoji with its modifiers and joined parts, a flag (a pair of regional
// indicators), a Hangul syllable written as jamo, CR LF. The bytes may be any: a byte that is no
// character stands alone, as the one U+FFFD it is shown as.

// Whether a cut before byte `at` falls between clusters (true at either end of the text).
bool isBoundary(std::string_view text, size_t at);

// The start of the character that ends at byte `at` (at - 1 for a byte that is no character);
// `at` itself at 0.
size_t previousCharacter(std::string_view text, size_t at);
// The byte after the character that starts at `at` (at + 1 for a byte that is no character).
size_t nextCharacter(std::string_view text, size_t at);

// How many regional indicators (each half of a flag) run up to byte `at`, counted back at most
// `most`. Flags pair them from the run's start.
size_t regionalIndicatorsBefore(std::string_view text, size_t at, size_t most = SIZE_MAX);

}  // namespace kit::clusters
