#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kit::graphemes {

// What a person counts as one character: a base with its combining marks ("e" and U+0301), a
// flag, an emoji with its modifiers and joined parts. Limits and the delete key take or keep
// whole ones, so that nothing is left cut in half. A text that is not valid UTF-8 is split at
// each code point.
std::vector<std::string_view> split(std::string_view text);
size_t count(std::string_view text);
// Where the last character starts (0 for an empty text). It looks only at the end of the text, so
// a delete key pressed on a long text costs what the last few characters cost.
size_t lastStart(std::string_view text);
// The text less its last character (empty stays empty).
std::string_view dropLast(std::string_view text);

}  // namespace kit::graphemes
