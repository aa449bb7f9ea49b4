#include "kit/ui/Graphemes.h"

#include <pango/pango.h>

#include "kit/ui/Utf8.h"

namespace kit::graphemes {

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        // Each lead byte starts a character; stray continuation bytes stay with the one before.
        size_t start = 0;
        for (size_t i = 1; i < text.size(); ++i)
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                parts.push_back(text.substr(start, i - start));
                start = i;
            }
        parts.push_back(text.substr(start));
        return parts;
    }
    const size_t codePoints = utf8::characterCount(text);
    // One entry per code point and one past the end; a cursor may stand only between characters.
    std::vector<PangoLogAttr> attributes(codePoints + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, nullptr, attributes.data(),
                        static_cast<int>(attributes.size()));
    size_t start = 0;
    const char* at = text.data();
    for (size_t i = 1; i <= codePoints; ++i) {
        at = g_utf8_next_char(at);
        if (!attributes[i].is_cursor_position) continue;
        const auto end = static_cast<size_t>(at - text.data());
        parts.push_back(text.substr(start, end - start));
        start = end;
    }
    return parts;
}

size_t count(std::string_view text) { return split(text).size(); }

std::string_view dropLast(std::string_view text) {
    const auto parts = split(text);
    return parts.empty() ? text : text.substr(0, text.size() - parts.back().size());
}

}  // namespace kit::graphemes
