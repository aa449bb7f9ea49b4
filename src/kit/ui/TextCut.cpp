#include "kit/ui/TextCut.h"

#include <algorithm>

#include "kit/foundation/Utf8Bytes.h"
#include "kit/ui/ClusterBoundary.h"

namespace kit {
namespace {

constexpr std::string_view kMark = "…";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// A cluster of more characters than this is cut inside: any character boundary is valid text.
constexpr int kLongestCluster = 32;

// The byte after the first `characters` characters of `text` (its size when it has fewer).
size_t offsetAfter(std::string_view text, size_t characters) {
    size_t at = 0;
    for (size_t n = 0; n < characters && at < text.size(); ++n) at = clusters::nextCharacter(text, at);
    return at;
}

// Moves a cut before byte `at`, `characters` into the text, back to a cluster boundary.
void backToCluster(std::string_view text, size_t& at, size_t& characters) {
    for (int step = 0; step < kLongestCluster && !clusters::isBoundary(text, at); ++step) {
        at = clusters::previousCharacter(text, at);
        --characters;
    }
}

// Moves a cut before byte `at`, `characters` into the text, on to a cluster boundary.
void onToCluster(std::string_view text, size_t& at, size_t& characters) {
    for (int step = 0; step < kLongestCluster && !clusters::isBoundary(text, at); ++step) {
        at = clusters::nextCharacter(text, at);
        ++characters;
    }
}

}  // namespace

void appendValidText(std::string& out, std::string_view bytes) {
    size_t clean = 0;  // start of the bytes not yet appended
    for (size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        const size_t length = byte != 0 && byte < 0x80 ? 1 : utf8SequenceLength(bytes, at);
        if (length > 0 && byte != 0) {
            at += length;
            continue;
        }
        out.append(bytes.substr(clean, at - clean));
        // A run of them at once: a text of such bytes costs what one of characters does.
        size_t run = at;
        while (run < bytes.size() && (bytes[run] == '\0' || utf8SequenceLength(bytes, run) == 0)) ++run;
        const size_t filled = out.size();
        out.reserve(filled + (run - at) * kReplacement.size() + (bytes.size() - run));
        out.resize(filled + (run - at) * kReplacement.size());
        for (size_t i = filled; i < out.size(); i += kReplacement.size())
            kReplacement.copy(&out[i], kReplacement.size());
        clean = at = run;
    }
    out.append(bytes.substr(clean));
}

std::string validText(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendValidText(out, bytes);
    return out;
}

TextCut::TextCut(std::string_view text, Bound bound) {
    const size_t kept = bound.characters;
    if (bound.keep == Keep::Start) {
        // Only the kept start is read: the rest may be as long as it likes.
        size_t headEnd = offsetAfter(text, kept);
        if (headEnd < text.size()) {
            headCharacters_ = kept;
            backToCluster(text, headEnd, headCharacters_);
        }
        appendValidText(text_, text.substr(0, headEnd));
        if (isCut()) text_.append(kMark);
        return;
    }
    // Counted from the end: every byte is read once to make the text valid, then characters are
    // whole sequences.
    const std::string valid = validText(text);
    std::string_view whole = valid;
    size_t total = 0;
    for (size_t at = 0; at < whole.size(); at = clusters::nextCharacter(whole, at)) ++total;
    const size_t shown = bound.keep == Keep::Ends ? 2 * std::min(kept, total) : kept;
    if (total <= shown) {
        text_ = valid;
        return;
    }
    headCharacters_ = bound.keep == Keep::Ends ? kept : 0;
    size_t headEnd = offsetAfter(whole, headCharacters_);
    backToCluster(whole, headEnd, headCharacters_);
    tailStart_ = total - kept;
    size_t tailBegin = offsetAfter(whole, tailStart_);
    onToCluster(whole, tailBegin, tailStart_);
    text_.append(whole.substr(0, headEnd));
    text_.append(kMark);
    text_.append(whole.substr(tailBegin));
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
