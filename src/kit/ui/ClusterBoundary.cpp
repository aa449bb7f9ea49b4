#include "kit/ui/ClusterBoundary.h"

#include <glib.h>

#include "kit/foundation/Utf8Bytes.h"

namespace kit::clusters {
namespace {

constexpr gunichar kNone = 0xFFFFFFFF;
constexpr gunichar kZeroWidthJoiner = 0x200D;
// Regional indicators further back than this are not counted: a cut inside so long a run of
// them splits no more than one flag.
constexpr size_t kLongestFlagRun = 64;

gunichar characterAt(std::string_view text, size_t at) {
    const size_t length = utf8SequenceLength(text, at);
    return length == 0 ? kNone : g_utf8_get_char(text.data() + at);
}

// Characters that belong to the cluster of the character before them.
bool extendsCluster(gunichar c) {
    return g_unichar_ismark(c) || c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isRegionalIndicator(gunichar c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Hangul syllable parts: leading consonant, vowel, trailing consonant, and precomposed syllables
// without (LV) and with (LVT) a trailing consonant.
enum class Jamo { None, L, V, T, LV, LVT };

Jamo jamoOf(gunichar c) {
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Jamo::L;
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Jamo::V;
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Jamo::T;
    if (c >= 0xAC00 && c <= 0xD7A3) return (c - 0xAC00) % 28 == 0 ? Jamo::LV : Jamo::LVT;
    return Jamo::None;
}

bool joinsJamo(Jamo before, Jamo after) {
    switch (before) {
        case Jamo::L:
            return after == Jamo::L || after == Jamo::V || after == Jamo::LV || after == Jamo::LVT;
        case Jamo::V:
        case Jamo::LV:
            return after == Jamo::V || after == Jamo::T;
        case Jamo::T:
        case Jamo::LVT:
            return after == Jamo::T;
        default:
            return false;
    }
}

}  // namespace

size_t previousCharacter(std::string_view text, size_t at) {
    if (at == 0) return 0;
    for (size_t back = 1; back <= 4 && back <= at; ++back)
        if (!isUtf8Continuation(text[at - back])) {
            const size_t start = at - back;
            return utf8SequenceLength(text, start) == back ? start : at - 1;
        }
    return at - 1;
}

size_t nextCharacter(std::string_view text, size_t at) {
    const size_t length = utf8SequenceLength(text, at);
    return at + (length == 0 ? 1 : length);
}

size_t regionalIndicatorsBefore(std::string_view text, size_t at, size_t most) {
    size_t run = 0;
    for (size_t end = at; end > 0 && run < most; ++run) {
        const size_t start = previousCharacter(text, end);
        if (!isRegionalIndicator(characterAt(text, start))) break;
        end = start;
    }
    return run;
}

bool isBoundary(std::string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return true;
    const gunichar after = characterAt(text, at);
    const gunichar before = characterAt(text, previousCharacter(text, at));
    if (after == kNone || before == kNone) return true;
    if (before == '\r' && after == '\n') return false;
    if (before < 0x20 || after < 0x20) return true;
    if (joinsJamo(jamoOf(before), jamoOf(after))) return false;
    if (extendsCluster(after) || before == kZeroWidthJoiner) return false;
    // The indicator before opens a flag when an odd number of them run up to it.
    if (isRegionalIndicator(before) && isRegionalIndicator(after))
        return regionalIndicatorsBefore(text, at, kLongestFlagRun) % 2 == 0;
    return true;
}

}  // namespace kit::clusters
