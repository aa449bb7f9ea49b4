#include "kit/ui/Utf8.h"

namespace kit::utf8 {
namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if (isContinuation(c)) continue;
        // A four-byte sequence encodes a character beyond U+FFFF: a surrogate pair.
        units += (c & 0xF8) == 0xF0 ? 2 : 1;
    }
    return units;
}

size_t byteOffset(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

std::string substring(std::string_view text, size_t start, size_t length) {
    size_t from = byteOffset(text, start);
    size_t to = byteOffset(text, start + length < start ? SIZE_MAX : start + length);
    return std::string(text.substr(from, to - from));
}

}  // namespace kit::utf8
