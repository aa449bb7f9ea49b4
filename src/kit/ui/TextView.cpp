/*
 * A multi-line input whose content is as tall as its shown text wrapped at the inner width. A
 * change of frame or of shown text fits the content again and then follows the caret. While
 * focused, this scrolls the last row of content into sight; otherwise it keeps the offset within
 * the content.
 */
#include "kit/ui/TextView.h"

#include <algorithm>

#include "kit/ui/WeakAction.h"

namespace kit {

TextView::TextView(Rect frame) : TextInput(frame) { setFont(Font::system(12)); }

std::shared_ptr<TextView> TextView::create(Rect frame) { return std::make_shared<TextView>(frame); }

void TextView::setFrame(Rect frame) {
    TextInput::setFrame(frame);
    fitContentToText();
    followCaret();
}

void TextView::pressReturn() { insertText("\n"); }

void TextView::resignOnReturn() {
    shouldChangeCharacters = [resign = weakAction(weakAs<TextView>(), &TextView::resignFirstResponder)](
                                 TextRange, const std::string& typed) {
        // Only an edit that is exactly one line break resigns; a paste that holds a break among
        // other text goes in.
        if (typed != "\n") return true;
        resign();
        return false;
    };
}

TextLayout::Style TextView::textStyle() const {
    TextLayout::Style style;
    style.font = font();
    style.color = textColor();
    style.alignment = textAlignment();
    style.numberOfLines = 0;
    style.lineBreak = LineBreakMode::WordWrap;
    return style;
}

double TextView::textWidth() const { return std::max(0.0, frame().width - 2 * textInset); }

void TextView::shownTextChanged() {
    fitContentToText();
    followCaret();
}

void TextView::didGainFocus() {
    TextInput::didGainFocus();
    followCaret();
}

void TextView::fitContentToText() {
    const std::string shown = displayText();
    // An empty text measures nothing, so the content is just the two insets, 16 points tall.
    const double textHeight = shown.empty() ? 0 : TextLayout(shown, nullptr, textStyle(), textWidth()).size().height;
    setContentSize({frame().width, textHeight + 2 * textInset});
}

void TextView::followCaret() {
    if (isFirstResponder()) {
        // A one-point rectangle on the bottom row of the content, where the caret sits.
        scrollRectToVisible({0, contentSize().height - 1, 1, 1});
        return;
    }
    setContentOffset(clampedOffset(contentOffset()));
}

}  // namespace kit
