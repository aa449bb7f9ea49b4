/*
 * Keeps an editable UTF-8 text together with its character count, so that character ranges map to
 * bytes without walking the whole text when an edit sits near the end. Every user edit goes
 * through replaceCharacters, which clamps the range, asks shouldChangeCharacters, splices the
 * bytes, adjusts the count, then shows the text and runs onEditingChanged. Focus is handed to and
 * taken back from the shared Keyboard. A live EditBatch holds back shownTextChanged until the last
 * batch ends.
 */
#include "kit/ui/TextInput.h"

#include <algorithm>

#include "kit/ui/Graphemes.h"
#include "kit/ui/Keyboard.h"
#include "kit/ui/Utf8.h"

namespace kit {

TextInput::TextInput(Rect frame) : ScrollView(frame) {}

void TextInput::setText(std::string text) {
    // The whole text is replaced, so its count is taken afresh here rather than adjusted.
    characters_ = utf8::characterCount(text);
    showWith(text_, std::move(text));
}

std::string TextInput::displayText() const { return text_.empty() ? placeholder_ : visibleText(); }

std::string TextInput::visibleText() const {
    if (!secure_) return text_;
    std::string dots;
    // One dot per grapheme cluster, so an accented letter or an emoji shows as one dot.
    for (size_t i = graphemes::count(text_); i > 0; --i) dots += "\u2022";
    return dots;
}

bool TextInput::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!enabled_) return false;
    if (shouldBeginEditing && !shouldBeginEditing()) return false;
    Keyboard::shared().focus(*this);
    // Answers whether the keyboard really took this input, not merely that it was asked.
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
    // Leaving the window gives the keyboard back directly, without asking shouldEndEditing, since
    // the input cannot keep it.
    if (!window() && isFirstResponder()) Keyboard::shared().unfocus(*this);
}

bool TextInput::insertText(const std::string& typed) { return replaceCharacters({characters_, 0}, typed); }

bool TextInput::deleteBackward() {
    if (text_.empty()) return false;
    // The key takes a whole character back: an accent with its letter, an emoji with its parts.
    const size_t taken = utf8::characterCount(std::string_view(text_).substr(graphemes::lastStart(text_)));
    return replaceCharacters({characters_ - taken, taken}, "");
}

bool TextInput::replaceCharacters(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();  // a hook may drop the last owner
    // Clamping keeps both subtractions from wrapping: with 5 characters, {7, 3} becomes {5, 0} and
    // {3, 9} becomes {3, 2}.
    if (range.location > characters_) range.location = characters_;
    if (range.length > characters_ - range.location) range.length = characters_ - range.location;
    if (shouldChangeCharacters && !shouldChangeCharacters(range, replacement)) return false;
    const auto [from, to] = byteRange(range);
    const size_t removed = utf8::characterCount(std::string_view(text_).substr(from, to - from));
    text_.replace(from, to - from, replacement);
    // Adjusted by what changed rather than recounted, so an edit at the end does not walk the
    // whole text.
    characters_ = characters_ - removed + utf8::characterCount(replacement);
    setNeedsDisplay();
    showText();
    if (onEditingChanged) onEditingChanged();
    return true;
}

std::pair<size_t, size_t> TextInput::byteRange(TextRange range) const {
    const std::string_view text = text_;
    // A hook may have changed the text since the range was taken: it holds to what is there.
    const size_t end = std::min(range.location + range.length, characters_);
    const size_t start = std::min(range.location, end);
    // Typing and deleting happen at the end, so a range nearer the end is found from there.
    // Stray continuation bytes before the first character go with it.
    if (characters_ - end < end) {
        const size_t to = utf8::byteOffsetFromEnd(text, characters_ - end);
        return {start == 0 ? 0 : utf8::byteOffsetFromEnd(text.substr(0, to), end - start), to};
    }
    const size_t from = start == 0 ? 0 : utf8::byteOffset(text, start);
    return {from, from + utf8::byteOffset(text.substr(from), end - start)};
}

void TextInput::showText() {
    if (batches_ > 0) {
        shownLater_ = true;
        return;
    }
    shownTextChanged();
}

TextInput::EditBatch::EditBatch(TextInput& input) : input_(input.weakAs<TextInput>()) { ++input.batches_; }

TextInput::EditBatch::~EditBatch() {
    auto input = input_.lock();
    // Only the batch that brings the count to zero shows the text, and only when an edit was held
    // back; a destroyed input is skipped.
    if (!input || --input->batches_ > 0 || !input->shownLater_) return;
    input->shownLater_ = false;
    input->shownTextChanged();
}

bool TextInput::handleTap(Point) {
    // The tap is taken even when disabled, so it does not pass to views below.
    if (enabled_) becomeFirstResponder();
    return true;
}

}  // namespace kit
