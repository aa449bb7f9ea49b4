/*
 * Counts characters and finds offsets in UTF-8 text by skipping continuation bytes, so each byte
 * that is not a continuation starts one character. A four-byte lead counts two UTF-16 units. No
 * function here checks that the bytes form valid UTF-8.
 */
#include "kit/ui/Utf8.h"

#include "kit/foundation/Utf8Bytes.h"

namespace kit::utf8 {

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text)
        if (!isUtf8Continuation(c)) ++count;
    return count;
}

namespace {

// UTF-16 units of the character that starts with `lead`: a four-byte sequence encodes one beyond
// U+FFFF, a surrogate pair.
size_t utf16Units(char lead) { return (static_cast<unsigned char>(lead) & 0xF8) == 0xF0 ? 2 : 1; }

}  // namespace

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (char c : text)
        if (!isUtf8Continuation(c)) units += utf16Units(c);
    return units;
}

bool utf16LongerThan(std::string_view text, size_t limit) {
    size_t units = 0;
    for (char c : text)
        if (!isUtf8Continuation(c) && (units += utf16Units(c)) > limit) return true;
    return false;
}

size_t byteOffset(std::string_view text, size_t index) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUtf8Continuation(text[i])) continue;
        // An index equal to the character count, or beyond it, falls through to the text's size.
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

size_t byteOffsetFromEnd(std::string_view text, size_t count) {
    size_t at = text.size();
    // Walks back from the end, counting lead bytes, and stops at 0 when the text has fewer
    // characters than asked.
    for (size_t seen = 0; seen < count && at > 0;)
        if (!isUtf8Continuation(text[--at])) ++seen;
    return at;
}

std::string substring(std::string_view text, size_t start, size_t length) {
    size_t from = byteOffset(text, start);
    // A length that would overflow start + length means up to the end. For example, with "héllo",
    // start 1 and length 2 give the bytes of "él".
    size_t to = byteOffset(text, start + length < start ? SIZE_MAX : start + length);
    return std::string(text.substr(from, to - from));
}

}  // namespace kit::utf8
