#include "kit/ui/TextCut.h"

#include <algorithm>

#include <glib.h>

#include "kit/foundation/Utf8Bytes.h"
#include "kit/ui/Utf8.h"

namespace kit {
namespace {

constexpr std::string_view kMark = "…";
constexpr gunichar kZeroWidthJoiner = 0x200D;
// A cluster of more characters than this is cut inside: any character boundary is valid text.
constexpr int kLongestCluster = 32;

// The character starting at byte `at`, or 0 for none or an invalid sequence.
gunichar characterAt(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
    return c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) ? 0 : c;
}

// Characters that belong to the cluster of the character before them.
bool extendsCluster(gunichar c) {
    return g_unichar_ismark(c) || c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Start of the character before byte `at` (a character start past 0), or `at` when the bytes
// before it are no character.
size_t previousStart(std::string_view text, size_t at) {
    for (size_t back = 1; back <= 4 && back <= at; ++back)
        if (!isUtf8Continuation(text[at - back])) return at - back;
    return at;
}

size_t nextStart(std::string_view text, size_t at) {
    size_t next = at + 1;
    while (next < text.size() && isUtf8Continuation(text[next])) ++next;
    return next;
}

// Whether a cut before byte `at` would split a cluster.
bool insideCluster(std::string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return false;
    return extendsCluster(characterAt(text, at)) || characterAt(text, previousStart(text, at)) == kZeroWidthJoiner;
}

// Moves a cut before byte `at`, `characters` into the text, back to a cluster boundary.
void backToCluster(std::string_view text, size_t& at, size_t& characters) {
    for (int step = 0; step < kLongestCluster && insideCluster(text, at); ++step) {
        size_t previous = previousStart(text, at);
        if (previous == at) return;
        at = previous;
        --characters;
    }
}

// Moves a cut before byte `at`, `characters` into the text, on to a cluster boundary.
void onToCluster(std::string_view text, size_t& at, size_t& characters) {
    for (int step = 0; step < kLongestCluster && insideCluster(text, at); ++step) {
        at = nextStart(text, at);
        ++characters;
    }
}

void appendValid(std::string& out, std::string_view bytes) {
    if (g_utf8_validate_len(bytes.data(), bytes.size(), nullptr)) {
        out.append(bytes);
        return;
    }
    gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
    out.append(valid);
    g_free(valid);
}

}  // namespace

TextCut::TextCut(std::string_view text, Bound bound) {
    const size_t kept = bound.characters;
    size_t headEnd = text.size();
    size_t tailBegin = text.size();
    if (bound.keep == Keep::Start) {
        headEnd = utf8::byteOffset(text, kept);
        if (headEnd < text.size()) {
            headCharacters_ = kept;
            backToCluster(text, headEnd, headCharacters_);
        }
    } else {
        const size_t total = utf8::characterCount(text);
        const size_t shown = bound.keep == Keep::Ends ? 2 * std::min(kept, total) : kept;
        if (total > shown) {
            headCharacters_ = bound.keep == Keep::Ends ? kept : 0;
            headEnd = headCharacters_ == 0 ? 0 : utf8::byteOffset(text, headCharacters_);
            backToCluster(text, headEnd, headCharacters_);
            tailStart_ = total - kept;
            tailBegin = utf8::byteOffset(text, tailStart_);
            onToCluster(text, tailBegin, tailStart_);
        }
    }
    appendValid(text_, text.substr(0, headEnd));
    if (!isCut()) return;
    text_.append(kMark);
    appendValid(text_, text.substr(tailBegin));
}

TextCut::Range TextCut::rangeOf(size_t start, size_t length) const {
    if (!isCut()) return {start, length};
    const size_t end = length > kAll - start ? kAll : start + length;
    // Past the cut, characters follow the head and the mark.
    auto following = [this](size_t index) { return headCharacters_ + 1 + (index - tailStart_); };
    size_t from = start < headCharacters_ ? start : start < tailStart_ ? headCharacters_ : following(start);
    size_t to = end <= headCharacters_ ? end : end <= tailStart_ ? headCharacters_ + 1 : following(end);
    return {from, to - from};
}

}  // namespace kit
