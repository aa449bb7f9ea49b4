#pragma once

#include "kit/ui/AttributedText.h"

#include <cstddef>
#include <string>

// The winner line greyed around the winner's name.
class HighlightedText {
public:
    HighlightedText() = delete;

    // The first and the last `count` characters in grey.
    static kit::AttributedText greyingEnds(std::string text, std::size_t count);
};
