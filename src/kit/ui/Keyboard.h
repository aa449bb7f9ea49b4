#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/KeyboardLayout.h"

namespace kit {

class TextInput;
class View;

// The on-screen keyboard: who is typing (the first responder), where the keyboard sits, which
// of its pages shows and what a finger on one of its keys does. A shown keyboard stands over the
// window of the field being edited and takes every touch on it: none reaches what lies under it.
// Becoming first responder posts willShowNotification and giving it up posts
// willHideNotification through the default NotificationCenter, with the object
// {"frame": {"x", "y", "width", "height"}, "duration": seconds} (the keyboard's final frame).
class Keyboard {
public:
    static constexpr const char* willShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* willHideNotification = "KeyboardWillHideNotification";
    static constexpr double animationDuration = 0.25;

    static Keyboard& shared();

    // 0 (the default) means the platform height for the screen: 216, or 226 on screens wider
    // than 400 points.
    void setHeight(double height) { height_ = height; }
    double height() const;
    // The frame the keyboard takes when shown: along the bottom edge of the screen.
    Rect frame() const;
    bool isShown() const { return !firstResponder_.expired(); }
    std::shared_ptr<TextInput> firstResponder() const { return firstResponder_.lock(); }
    // Whether the keyboard stands over `window`: a field in it is being edited.
    bool isShownIn(const View& window) const;
    // Whether the keyboard shown over `window` lies at `point` (window coordinates).
    bool covers(const View& window, Point point) const;

    // Keys. Each field starts on the keyboard's first page.
    KeyboardPage page() const { return page_; }
    // The keys shown for the field being edited; none while the keyboard is hidden.
    std::vector<KeyboardKey> keys() const;
    // A finger lifted at `point` (on screen) on the keyboard: the key there types its character,
    // erases one, returns or turns the page; one capital turns back to the letters. Answers
    // whether a key was there.
    bool pressKey(Point point);
    // Types `text` into the field being edited as one edit, as the keyboard's keys would: nothing
    // when the keyboard has no key for some of it. Answers whether the field took it.
    bool type(const std::string& text);

    // Used by TextInput and View; screens call becomeFirstResponder/endEditing instead.
    void focus(TextInput& input);
    void unfocus(TextInput& input);
    // Ends editing of a first responder inside `root` (root included).
    bool resignWithin(View& root);
    // A view leaving its window takes the keyboard with it when it holds it.
    void viewWillLeave(View& view);

private:
    void post(const char* name) const;
    void turnTo(KeyboardPage page);

    double height_ = 0;
    KeyboardPage page_ = KeyboardPage::First;
    std::weak_ptr<TextInput> firstResponder_;
};

}  // namespace kit
