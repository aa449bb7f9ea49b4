/*
 * Validates and cuts UTF-8: utf8SequenceLength decodes one character and rejects malformed ones,
 * isValidUtf8 steps through whole strings with it, and utf8Prefix shortens text without splitting
 * a character.
 */
#include "kit/foundation/Utf8Bytes.h"

namespace kit {

size_t utf8SequenceLength(std::string_view bytes, size_t at) {
    if (at >= bytes.size()) return 0;
    auto c = static_cast<unsigned char>(bytes[at]);
    if (c < 0x80) return 1;
    size_t length;
    unsigned minimum;
    unsigned code;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (length > bytes.size() - at) return 0;
    for (size_t k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Example: C0 80 decodes to 0, below the minimum 0x80, so this overlong form is refused; ED A0
    // 80 decodes to D800, a surrogate, and is refused too.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = utf8SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string_view utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    while (end > 0 && isUtf8Continuation(text[end])) --end;
    return text.substr(0, end);
}

}  // namespace kit
