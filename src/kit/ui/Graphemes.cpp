#include "kit/ui/Graphemes.h"

#include <pango/pango.h>

#include <optional>

#include "kit/foundation/Utf8Bytes.h"
#include "kit/ui/ClusterBoundary.h"
#include "kit/ui/Utf8.h"

namespace kit::graphemes {
namespace {

// Where each character of the text starts, and the text's size last.
std::vector<size_t> boundaries(std::string_view text) {
    std::vector<size_t> starts{0};
    if (text.empty()) return starts;
    if (!isValidUtf8(text)) {
        // Each lead byte starts a character; stray continuation bytes stay with the one before.
        for (size_t i = 1; i < text.size(); ++i)
            if (!isUtf8Continuation(text[i])) starts.push_back(i);
        starts.push_back(text.size());
        return starts;
    }
    const size_t codePoints = utf8::characterCount(text);
    // One entry per code point and one past the end; a cursor may stand only between characters.
    std::vector<PangoLogAttr> attributes(codePoints + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, nullptr, attributes.data(),
                        static_cast<int>(attributes.size()));
    const char* at = text.data();
    for (size_t i = 1; i <= codePoints; ++i) {
        at = g_utf8_next_char(at);
        if (attributes[i].is_cursor_position) starts.push_back(static_cast<size_t>(at - text.data()));
    }
    return starts;
}

// A regional indicator (U+1F1E6 to U+1F1FF, half of a flag) takes four bytes.
constexpr size_t kIndicatorBytes = 4;

// A place near `from` where the end of the text may be split on its own: the next code point,
// moved back to the start of a run of regional indicators, which pair from the run's start.
size_t windowStart(std::string_view text, size_t from) {
    while (from < text.size() && isUtf8Continuation(text[from])) ++from;
    return from - kIndicatorBytes * clusters::regionalIndicatorsBefore(text, from);
}

// Where the last character starts when the text ends in a run of regional indicators: a flag is
// a pair counted from the run's start, so the last is a pair or one left over. Only a run of
// one, which may lean on what comes before it, is left to the window.
std::optional<size_t> lastStartInFlags(std::string_view text) {
    const size_t run = clusters::regionalIndicatorsBefore(text, text.size());
    if (run < 2) return std::nullopt;
    return text.size() - (run % 2 == 0 ? 2 : 1) * kIndicatorBytes;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> parts;
    const auto starts = boundaries(text);
    for (size_t i = 1; i < starts.size(); ++i) parts.push_back(text.substr(starts[i - 1], starts[i] - starts[i - 1]));
    return parts;
}

size_t count(std::string_view text) { return boundaries(text).size() - 1; }

size_t lastStart(std::string_view text) {
    // Split the end of the text, in a window that grows until it holds a character cut from
    // nothing before it: the first one may be the tail of a longer one (marks, joined emoji), but
    // one that follows a whole character is split as in the whole text.
    if (const auto flag = lastStartInFlags(text)) return *flag;
    constexpr size_t kFirstWindow = 64;
    for (size_t window = kFirstWindow;; window *= 2) {
        const size_t from = window >= text.size() ? 0 : windowStart(text, text.size() - window);
        const auto starts = boundaries(text.substr(from));
        const size_t last = starts.size() >= 2 ? starts[starts.size() - 2] : 0;
        if (from == 0 || starts.size() >= 4) return from + last;
    }
}

std::string_view dropLast(std::string_view text) { return text.substr(0, lastStart(text)); }

}  // namespace kit::graphemes
