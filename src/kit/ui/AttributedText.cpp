/*
 * Records colour and font runs over character ranges and finds which colour applies at a given
 * character.
 */
#include "kit/ui/AttributedText.h"

#include <algorithm>

#include "kit/ui/Utf8.h"

namespace kit {

AttributedText::Run& AttributedText::addRun(size_t start, size_t length) {
    size_t total = utf8::characterCount(text_);
    // Clamping keeps a run inside the text: in 5 characters, start 3 with length 10 becomes length
    // 2, and start 9 becomes an empty run at 5.
    start = std::min(start, total);
    length = std::min(length, total - start);
    runs_.push_back(Run{start, length, std::nullopt, std::nullopt});
    return runs_.back();
}

AttributedText& AttributedText::color(size_t start, size_t length, Color c) {
    addRun(start, length).color = c;
    return *this;
}

AttributedText& AttributedText::font(size_t start, size_t length, Font f) {
    addRun(start, length).font = std::move(f);
    return *this;
}

Color AttributedText::colorAt(size_t index, Color fallback) const {
    Color result = fallback;
    // Runs are checked in order so the last matching one wins; runs that set only a font are
    // passed over.
    for (const Run& run : runs_)
        if (run.color && index >= run.start && index < run.start + run.length) result = *run.color;
    return result;
}

}  // namespace kit
