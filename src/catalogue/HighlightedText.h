#pragma once

#include "kit/ui/AttributedText.h"
#include "kit/ui/Color.h"

#include <cstddef>
#include <string>

// The grey of the catalogue rows' captions, and the winner line greyed around the winner's name.
class HighlightedText {
public:
    HighlightedText() = delete;

    static kit::Color grey() { return kit::Color::rgb(170, 170, 170); }

    // The first and the last `count` characters in grey.
    static kit::AttributedText greyingEnds(std::string text, std::size_t count);
};
