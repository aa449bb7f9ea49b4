#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit::utf8 {

// Texts are UTF-8; positions that users see (characters typed, ranges to colour) count Unicode
// characters, not bytes.
size_t characterCount(std::string_view text);
// The length the phone platform gives a text: UTF-16 code units, so a character beyond the
// basic plane (most emoji) counts 2. Input limits that the server shares are counted this way.
size_t utf16Length(std::string_view text);
// Whether utf16Length(text) > limit, reading no more of the text than the limit needs.
bool utf16LongerThan(std::string_view text, size_t limit);
// Byte offset of the character at `index` (the text's size when past the end).
size_t byteOffset(std::string_view text, size_t index);
// Byte offset where the last `count` characters begin (0 when the text has fewer); it reads only
// those, so an edit at the end of a long text costs what it changes.
size_t byteOffsetFromEnd(std::string_view text, size_t count);
// Characters [start, start + length) of the text, clamped to it.
std::string substring(std::string_view text, size_t start, size_t length);

}  // namespace kit::utf8
