/*
 * Colours a found part of a text as an attributed text. Each public method finds a byte range with
 * std::string::find, and colorBytes turns those byte offsets into character indices before
 * colouring. An empty or absent part, or an absent `close`, returns the text with no colour.
 */
#include "ui/TextMarker.h"

#include "kit/ui/Utf8.h"

namespace {

// Characters before the byte offset `byte`.
size_t characterIndex(const std::string& text, size_t byte) {
    // Counts the UTF-8 characters in the first `byte` bytes, and substr clamps a `byte` past the
    // end to the whole text. For "a中b" and byte 4, the prefix "a中" gives 2.
    return kit::utf8::characterCount(std::string_view(text).substr(0, byte));
}

kit::AttributedText colorBytes(std::string text, size_t begin, size_t end, kit::Color color) {
    const size_t start = characterIndex(text, begin);
    // Both ends are converted to characters while `text` is still readable, because it is moved
    // into the attributed text on the next line.
    const size_t length = characterIndex(text, end) - start;
    kit::AttributedText attributed(std::move(text));
    // A zero-length range colours nothing, as when `open` is directly followed by `close`.
    if (length > 0) attributed.color(start, length, color);
    return attributed;
}

}  // namespace

kit::AttributedText TextMarker::colorFirst(std::string text, std::string_view part, kit::Color color) {
    const size_t at = part.empty() ? std::string::npos : text.find(part);
    if (at == std::string::npos) return kit::AttributedText(std::move(text));
    return colorBytes(std::move(text), at, at + part.size(), color);
}

kit::AttributedText TextMarker::colorFrom(std::string text, std::string_view marker, kit::Color color) {
    const size_t at = marker.empty() ? std::string::npos : text.find(marker);
    if (at == std::string::npos) return kit::AttributedText(std::move(text));
    const size_t end = text.size();
    return colorBytes(std::move(text), at, end, color);
}

kit::AttributedText TextMarker::colorBetween(std::string text, std::string_view open, std::string_view close,
                                             kit::Color color) {
    const size_t opening = open.empty() ? std::string::npos : text.find(open);
    if (opening == std::string::npos) return kit::AttributedText(std::move(text));
    const size_t begin = opening + open.size();
    // The search for `close` starts after `open`, so a `close` before or inside `open` is never
    // taken. For "[a]" with "[" and "]", begin is 1 and closing is 2, so one character is
    // coloured.
    const size_t closing = close.empty() ? std::string::npos : text.find(close, begin);
    if (closing == std::string::npos) return kit::AttributedText(std::move(text));
    return colorBytes(std::move(text), begin, closing, color);
}
