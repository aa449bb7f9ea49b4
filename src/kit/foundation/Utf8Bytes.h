#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

// Whether `byte` continues a character rather than starting one (10xxxxxx).
constexpr bool isUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length in bytes of the well-formed UTF-8 character that starts at `at` (1 to 4); 0 when
// the bytes there are not one (a stray continuation byte, a cut or overlong sequence, a surrogate,
// a code point beyond U+10FFFF) or `at` is past the end.
size_t utf8SequenceLength(std::string_view bytes, size_t at);

// True when the bytes form well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// The longest start of UTF-8 `text` that has at most `maxBytes` bytes and ends between characters.
std::string_view utf8Prefix(std::string_view text, size_t maxBytes);

}  // namespace kit
