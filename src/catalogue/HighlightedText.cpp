#include "catalogue/HighlightedText.h"

#include "kit/ui/Utf8.h"

kit::AttributedText HighlightedText::greyingFirst(std::string text, std::string_view part)
{
    const std::size_t byte = text.find(part);
    kit::AttributedText attributed(text);
    if (byte != std::string::npos && !part.empty()) {
        const std::size_t start = kit::utf8::characterCount(std::string_view(text).substr(0, byte));
        attributed.color(start, kit::utf8::characterCount(part), grey());
    }
    return attributed;
}

kit::AttributedText HighlightedText::greyingEnds(std::string text, std::size_t count)
{
    const std::size_t length = kit::utf8::characterCount(text);
    kit::AttributedText attributed(std::move(text));
    attributed.color(0, count, grey());
    if (length > count)
        attributed.color(length - count, count, grey());
    return attributed;
}
