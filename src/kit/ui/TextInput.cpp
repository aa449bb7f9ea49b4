#include "kit/ui/TextInput.h"

#include "kit/ui/Graphemes.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Utf8.h"

namespace kit {

TextInput::TextInput(Rect frame) : ScrollView(frame) {}

std::string TextInput::displayText() const { return text_.empty() ? placeholder_ : visibleText(); }

std::string TextInput::visibleText() const {
    if (!secure_) return text_;
    std::string dots;
    for (size_t i = graphemes::count(text_); i > 0; --i) dots += "\u2022";
    return dots;
}

bool TextInput::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!enabled_) return false;
    if (shouldBeginEditing && !shouldBeginEditing()) return false;
    Keyboard::shared().focus(*this);
    return isFirstResponder();
}

bool TextInput::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (shouldEndEditing && !shouldEndEditing()) return false;
    Keyboard::shared().unfocus(*this);
    return true;
}

bool TextInput::isFirstResponder() const { return Keyboard::shared().firstResponder().get() == this; }

void TextInput::didGainFocus() {
    setNeedsDisplay();
    if (onDidBeginEditing) onDidBeginEditing();
}

void TextInput::didLoseFocus() {
    setNeedsDisplay();
    if (onDidEndEditing) onDidEndEditing();
}

void TextInput::didMoveToWindow() {
    if (!window() && isFirstResponder()) Keyboard::shared().unfocus(*this);
}

bool TextInput::insertText(const std::string& typed) {
    return replaceCharacters({utf8::characterCount(text_), 0}, typed);
}

bool TextInput::deleteBackward() {
    if (text_.empty()) return false;
    // The key takes a whole character back: an accent with its letter, an emoji with its parts.
    const size_t kept = utf8::characterCount(graphemes::dropLast(text_));
    return replaceCharacters({kept, utf8::characterCount(text_) - kept}, "");
}

bool TextInput::replaceCharacters(TextRange range, const std::string& replacement) {
    size_t count = utf8::characterCount(text_);
    if (range.location > count) range.location = count;
    if (range.length > count - range.location) range.length = count - range.location;
    auto keep = weak_from_this().lock();  // a hook may drop the last owner
    if (shouldChangeCharacters && !shouldChangeCharacters(range, replacement)) return false;
    size_t from = utf8::byteOffset(text_, range.location);
    size_t to = utf8::byteOffset(text_, range.location + range.length);
    text_.replace(from, to - from, replacement);
    setNeedsDisplay();
    shownTextChanged();
    if (onEditingChanged) onEditingChanged();
    return true;
}

bool TextInput::handleTap(Point) {
    if (enabled_) becomeFirstResponder();
    return true;
}

}  // namespace kit
