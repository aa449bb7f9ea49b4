/*
 * Keeps the keyboard's state in one shared instance: a weak pointer to the focused TextInput, the
 * page shown and an optional height. focus and unfocus move that pointer, repaint the keyboard's
 * area of the field's window and post the show and hide notifications. pressKey and type build the
 * layout for the focused field's keyboard type and send edits to that field.
 */
#include "kit/ui/Keyboard.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace kit {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

double Keyboard::height() const {
    if (height_ > 0) return height_;
    // For example, a 375-point-wide screen gets 216 and a 414-point-wide one gets 226.
    return Screen::main().width() > 400 ? 226 : 216;
}

Rect Keyboard::frame() const {
    const Screen& s = Screen::main();
    // A 375 by 667 screen with the default height gives {0, 451, 375, 216}.
    return {0, s.height() - height(), s.width(), height()};
}

void Keyboard::focus(TextInput& input) {
    auto current = firstResponder_.lock();
    if (current.get() == &input) return;
    if (current) {
        // The pointer is reset before didLoseFocus, so the old field's hook no longer finds itself
        // as first responder.
        firstResponder_.reset();
        current->didLoseFocus();
    }
    firstResponder_ = std::static_pointer_cast<TextInput>(input.shared_from_this());
    // Each newly focused field starts on the first page, whatever page the previous field left
    // showing.
    page_ = KeyboardPage::First;
    if (auto window = input.window()) window->invalidate(frame());  // the keyboard comes up over it
    input.didGainFocus();
    // The field's did-begin hook may already have handed the keyboard on.
    if (firstResponder_.lock().get() == &input) post(willShowNotification);
}

void Keyboard::unfocus(TextInput& input) {
    auto current = firstResponder_.lock();
    if (current.get() != &input) return;
    firstResponder_.reset();
    if (auto window = input.window()) window->invalidate(frame());
    input.didLoseFocus();
    post(willHideNotification);
}

bool Keyboard::isShownIn(const View& window) const {
    auto input = firstResponder();
    return input && input->window().get() == &window;
}

bool Keyboard::covers(const View& window, Point point) const { return isShownIn(window) && frame().contains(point); }

std::vector<KeyboardKey> Keyboard::keys() const {
    auto input = firstResponder();
    if (!input) return {};
    return KeyboardLayout::keys(input->keyboardType(), input->returnKeyType(), frame(), page_);
}

bool Keyboard::pressKey(Point point) {
    auto input = firstResponder();
    const std::vector<KeyboardKey> shown = keys();
    const KeyboardKey* key = KeyboardLayout::keyAt(shown, point);
    if (!input || !key) return false;
    switch (key->role) {
        case KeyboardKey::Role::Character:
            type(key->text);
            // Capitals last for one character: typing one turns the keyboard back to lower case.
            if (page_ == KeyboardPage::Capitals) turnTo(KeyboardPage::First);
            break;
        case KeyboardKey::Role::Delete:
            input->deleteBackward();
            break;
        case KeyboardKey::Role::Return:
            input->pressReturn();
            break;
        case KeyboardKey::Role::Page:
            turnTo(key->page);
            break;
    }
    return true;
}

bool Keyboard::type(const std::string& text) {
    auto input = firstResponder();
    // A pad refuses the whole text when any character has no key on it; the letters layout accepts
    // everything.
    if (!input || !KeyboardLayout::missingKeys(input->keyboardType(), text).empty()) return false;
    return input->insertText(text);
}

void Keyboard::turnTo(KeyboardPage page) {
    if (page_ == page) return;
    page_ = page;
    if (auto input = firstResponder(); input && input->window()) input->window()->invalidate(frame());
}

bool Keyboard::resignWithin(View& root) {
    auto current = firstResponder_.lock();
    if (!current) return false;
    // A responder outside `root` is left alone.
    if (current.get() != &root && !current->isDescendantOf(root)) return false;
    return current->resignFirstResponder();
}

void Keyboard::viewWillLeave(View& view) {
    auto current = firstResponder_.lock();
    // This covers the view itself and any field inside it.
    if (current && (current.get() == &view || current->isDescendantOf(view))) unfocus(*current);
}

void Keyboard::post(const char* name) const {
    Rect f = frame();
    // The frame sent is the shown position, even for the hide notification.
    Json object = {{"frame", {{"x", f.x}, {"y", f.y}, {"width", f.width}, {"height", f.height}}},
                   {"duration", animationDuration}};
    NotificationCenter::defaultCenter().post(name, object);
}

}  // namespace kit
