#pragma once

#include "kit/ui/AttributedText.h"
#include "kit/ui/Color.h"

#include <cstddef>
#include <string>
#include <string_view>

// The catalogue rows' texts with their captions in grey and the values in the label's colour.
class HighlightedText {
public:
    HighlightedText() = delete;

    static kit::Color grey() { return kit::Color::rgb(170, 170, 170); }

    // The first occurrence of `part` in grey.
    static kit::AttributedText greyingFirst(std::string text, std::string_view part);
    // The first and the last `count` characters in grey.
    static kit::AttributedText greyingEnds(std::string text, std::size_t count);
};
