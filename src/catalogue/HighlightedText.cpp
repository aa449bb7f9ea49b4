/*
 * Greys the first and last count characters; with ten characters and count 3, characters 0–2 and
 * 7–9 turn grey.
 */
#include "catalogue/HighlightedText.h"

#include "kit/ui/Utf8.h"
#include "ui/Style.h"

kit::AttributedText HighlightedText::greyingEnds(std::string text, std::size_t count) {
    const std::size_t length = kit::utf8::characterCount(text);
    kit::AttributedText attributed(std::move(text));
    attributed.color(0, count, Palette::quietGrey());
    if (length > count) attributed.color(length - count, count, Palette::quietGrey());
    return attributed;
}
