#pragma once

#include "kit/ui/AttributedText.h"
#include "kit/ui/Color.h"

#include <string>
#include <string_view>

// Colours one part of a text, the way rows and popups mark a name, a count or a winning number.
// Parts are found by their first occurrence; a part that is absent (or empty) colours nothing,
// so a server text can never make a range that runs outside the text.
class TextMarker {
public:
    TextMarker() = delete;

    // The first occurrence of `part`.
    static kit::AttributedText colorFirst(std::string text, std::string_view part, kit::Color color);
    // From the first `marker` (included) to the end.
    static kit::AttributedText colorFrom(std::string text, std::string_view marker, kit::Color color);
    // The characters strictly between the first `open` and the first `close` after it.
    static kit::AttributedText colorBetween(std::string text, std::string_view open, std::string_view close,
                                            kit::Color color);
};
