#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "kit/ui/Color.h"
#include "kit/ui/Font.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextStyle.h"

namespace kit {

enum class KeyboardType { Default, NumberPad, DecimalPad, PhonePad, EmailAddress, URL };
enum class ReturnKeyType { Default, Next, Done, Go, Send, Search };

// A range of characters (not bytes) in an editable text.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// What TextField and TextView share: editable text, the keyboard and the editing hooks.
// A user edit (typing, a paste, a deletion) asks shouldChangeCharacters once and, when allowed,
// changes the text and runs onEditingChanged once. setText() is the program's own change and
// runs no hook. The caret stays at the end of the text.
// An input is a scroll view so that a text view can scroll its text; a field's content stays
// empty, so a field never scrolls.
class TextInput : public ScrollView {
public:
    explicit TextInput(Rect frame = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { showWith(placeholder_, std::move(placeholder)); }
    const Font& font() const { return font_; }
    void setFont(Font font) { showWith(font_, std::move(font)); }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { redrawWith(textColor_, color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { redrawWith(alignment_, alignment); }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { showWith(secure_, secure); }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // What a painter shows: the text (dots for secure entry), or the placeholder when empty.
    std::string displayText() const;
    // The text as a person sees it, never the placeholder: one dot per character for secure
    // entry, so that nothing but the field's own code reads a secret.
    std::string visibleText() const;

    // Hooks; any may be empty (then the edit is allowed / nothing runs).
    std::function<bool()> shouldBeginEditing;
    std::function<void()> onDidBeginEditing;
    std::function<bool(TextRange range, const std::string& replacement)> shouldChangeCharacters;
    std::function<void()> onEditingChanged;
    std::function<bool()> shouldEndEditing;
    std::function<void()> onDidEndEditing;

    // First responder: the input that receives the keyboard.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

    // User edits, each one edit. Answer whether the text changed hands (the hook allowed it).
    // Typing and deleting at the end cost what they change, however long the text is.
    bool insertText(const std::string& typed);
    bool deleteBackward();
    bool replaceCharacters(TextRange range, const std::string& replacement);
    // The return key.
    virtual void pressReturn() = 0;

    bool handleTap(Point local) override;

    // Edits made while one is alive are shown once, as it ends: a line typed key by key is laid out
    // once, not once a key. Each edit still asks and tells the hooks as it happens.
    class EditBatch {
    public:
        explicit EditBatch(TextInput& input);
        ~EditBatch();
        EditBatch(const EditBatch&) = delete;
        EditBatch& operator=(const EditBatch&) = delete;

    private:
        std::weak_ptr<TextInput> input_;
    };

protected:
    friend class Keyboard;
    virtual void didGainFocus();
    virtual void didLoseFocus();
    void didMoveToWindow() override;
    // The shown text, or the font it is shown in, changed (a multi-line input measures it again).
    virtual void shownTextChanged() {}

private:
    template <class Property, class Value>
    void showWith(Property& property, Value&& value) {
        redrawWith(property, std::forward<Value>(value));
        showText();
    }
    // Runs shownTextChanged, or leaves it to the end of the edit batch.
    void showText();

    // Where the characters in `range` lie in text_, in bytes.
    std::pair<size_t, size_t> byteRange(TextRange range) const;

    std::string text_;
    size_t characters_ = 0;  // text_'s characters, kept with it: edits at the end cost what they change
    std::string placeholder_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool enabled_ = true;
    int batches_ = 0;          // edit batches alive
    bool shownLater_ = false;  // a batch holds back a change of what is shown
};

}  // namespace kit
