#include "kit/ui/TextBlocks.h"

#include <algorithm>
#include <cmath>

#include <glib.h>

#include "kit/ui/ClusterBoundary.h"
#include "kit/ui/TextCut.h"

namespace kit {
namespace {

using clusters::previousCharacter;

// The blocks' text is valid: a character's length is in its first byte.
size_t lengthAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

gunichar characterAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    return lead < 0x80 ? lead : g_utf8_get_char(text.data() + at);
}

size_t countCharacters(std::string_view text, size_t begin, size_t end) {
    size_t n = 0;
    for (size_t at = begin; at < end; at += lengthAt(text, at)) ++n;
    return n;
}

// Whether a character is wide, remembering the last one asked about: a run of one character (an
// unbroken text, bytes that were no characters) is looked up once.
class WideCharacters {
public:
    bool operator()(gunichar c) {
        if (c != last_) {
            last_ = c;
            wide_ = g_unichar_iswide(c);
        }
        return wide_;
    }

private:
    gunichar last_ = 0;
    bool wide_ = false;
};

// Whether a line may break before `at` with no harm: after a space, or between two wide
// characters where the second is no punctuation (which must not start a line).
bool isGoodBreak(std::string_view text, size_t at, WideCharacters& isWide) {
    const gunichar before = characterAt(text, previousCharacter(text, at));
    if (before == ' ') return clusters::isBoundary(text, at);
    const gunichar after = characterAt(text, at);
    return isWide(before) && isWide(after) && !g_unichar_ispunct(after) && clusters::isBoundary(text, at);
}

// The width of a character as a share of the font's size, near enough to place a text before it
// is laid out.
double estimatedAdvance(gunichar c) {
    if (c == ' ') return 0.26;
    if (c < 0x80) return 0.55;
    if (g_unichar_iswide(c)) return 1;
    if (g_unichar_ismark(c) || g_unichar_iszerowidth(c)) return 0;
    return 0.6;
}

}  // namespace

TextBlocks::TextBlocks(std::string_view text, size_t mostCharacters) : text_(validText(text)) {
    split(std::max<size_t>(1, mostCharacters));
}

std::string_view TextBlocks::block(size_t index) const {
    const Block& b = blocks_[index];
    return std::string_view(text_).substr(b.begin, b.end - b.begin);
}

void TextBlocks::split(size_t mostCharacters) {
    const std::string_view text = text_;
    size_t at = 0;
    size_t character = 0;
    while (at < text.size()) {
        // One pass over the block's characters, counting them.
        const size_t begin = at;
        size_t lastLineBreak = std::string_view::npos;
        size_t beforeLineBreak = 0;
        size_t p = begin;
        size_t counted = 0;
        for (; p < text.size() && counted < mostCharacters; ++counted) {
            if (text[p] == '\n' && p > begin) {
                lastLineBreak = p;
                beforeLineBreak = counted;
            }
            p += lengthAt(text, p);
        }
        size_t end = p;
        size_t next = p;
        size_t characters = counted;
        if (p < text.size() && text[p] == '\n') {
            next = p + 1;
        } else if (p < text.size() && lastLineBreak != std::string_view::npos) {
            end = lastLineBreak;
            next = lastLineBreak + 1;
            characters = beforeLineBreak;
        } else if (p < text.size()) {
            end = next = cutInParagraph(begin, p, mostCharacters);
            characters -= countCharacters(text, end, p);
        }
        const size_t separator = next - end;
        if (separator > 0 && end > begin && text[end - 1] == '\r') {  // CR LF ends the line together
            --end;
            --characters;
        }
        blocks_.push_back({begin, end, character, characters});
        character += characters + (separator > 0 ? next - end : 0);
        at = next;
    }
}

size_t TextBlocks::cutInParagraph(size_t begin, size_t limit, size_t mostCharacters) const {
    const std::string_view text = text_;
    // A line breaks within a few words; an unbroken run is not searched far.
    const size_t searched = std::clamp<size_t>(mostCharacters / 4, 1, 64);
    WideCharacters isWide;
    size_t at = limit;
    for (size_t step = 0; step < searched && at > begin; ++step, at = previousCharacter(text, at))
        if (isGoodBreak(text, at, isWide)) return at;
    // No place to break a line: between clusters, near the bound.
    at = limit;
    for (int step = 0; step < 32 && at > begin && !clusters::isBoundary(text, at); ++step)
        at = previousCharacter(text, at);
    return at > begin ? at : limit;
}

void TextBlocks::estimate(double width, double lineHeight, double fontSize, double spacing) {
    spacing_ = spacing;
    const std::string_view text = text_;
    const double lineEms = width > 0 && fontSize > 0 ? width / fontSize : 1e9;
    // Texts repeat characters: the last one's advance is kept.
    std::string_view last;
    double advance = 0;
    for (Block& b : blocks_) {
        double lines = 0;
        double ems = 0;
        for (size_t at = b.begin; at < b.end;) {
            const std::string_view character = text.substr(at, lengthAt(text, at));
            at += character.size();
            if (character == "\n") {
                lines += std::max(1.0, std::ceil(ems / lineEms));
                ems = 0;
                continue;
            }
            if (character != last) {
                last = character;
                advance = estimatedAdvance(g_utf8_get_char(character.data()));
            }
            ems += advance;
        }
        lines += std::max(1.0, std::ceil(ems / lineEms));
        b.height = lines * lineHeight + (lines - 1) * spacing;
        b.measured = false;
    }
    placed_ = false;
}

double TextBlocks::setMeasured(size_t index, double height) {
    Block& b = blocks_[index];
    const double change = height - b.height;
    b.height = height;
    b.measured = true;
    if (change != 0) placed_ = false;
    return change;
}

void TextBlocks::placeAll() const {
    if (placed_) return;
    tops_.resize(blocks_.size());
    double y = 0;
    for (size_t i = 0; i < blocks_.size(); ++i) {
        tops_[i] = y;
        y += blocks_[i].height + spacing_;
    }
    total_ = blocks_.empty() ? 0 : y - spacing_;
    placed_ = true;
}

double TextBlocks::top(size_t index) const {
    placeAll();
    return index < tops_.size() ? tops_[index] : total_;
}

double TextBlocks::totalHeight() const {
    placeAll();
    return total_;
}

size_t TextBlocks::blockAt(double y) const {
    placeAll();
    if (tops_.empty()) return 0;
    const auto after = std::upper_bound(tops_.begin(), tops_.end(), y);
    return after == tops_.begin() ? 0 : static_cast<size_t>(after - tops_.begin()) - 1;
}

}  // namespace kit
