#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace kit {

// Appends `bytes` to `out` as valid UTF-8: each byte that is no character, and NUL, becomes one
// U+FFFD, so that it costs what one character costs.
void appendValidText(std::string& out, std::string_view bytes);
std::string validText(std::string_view bytes);

// A text as it goes to layout: valid UTF-8 (as validText makes it), and no longer than a bound
// of characters, each invalid byte counting as the one character it becomes. A longer text keeps
// its start, its end or both ends; the cut falls between clusters (ClusterBoundary) and is marked
// by one "…". Keeping the start reads only what is kept; keeping an end reads the text once.
class TextCut {
public:
    enum class Keep { Start, End, Ends };
    struct Bound {
        size_t characters = std::numeric_limits<size_t>::max();  // kept from each end for Ends
        Keep keep = Keep::Start;
    };

    TextCut(std::string_view text, Bound bound);

    struct Range {
        size_t start = 0;
        size_t length = 0;
    };

    const std::string& text() const { return text_; }
    bool isCut() const { return headCharacters_ != kAll; }
    // The characters of text() that show characters [start, start + length) of the whole text:
    // a range reaching into the cut covers the mark.
    Range rangeOf(size_t start, size_t length) const;

private:
    static constexpr size_t kAll = std::numeric_limits<size_t>::max();

    std::string text_;
    // Characters of the whole text kept from its start (all when it is not cut), and the first
    // character kept at its end (past every character when only the start is kept).
    size_t headCharacters_ = kAll;
    size_t tailStart_ = kAll;
};

}  // namespace kit
