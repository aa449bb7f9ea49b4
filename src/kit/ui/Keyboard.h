#pragma once

#include <memory>

#include "kit/ui/Geometry.h"

namespace kit {

class TextInput;
class View;

// The on-screen keyboard: who is typing (the first responder) and where the keyboard sits.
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

    // Used by TextInput and View; screens call becomeFirstResponder/endEditing instead.
    void focus(TextInput& input);
    void unfocus(TextInput& input);
    // Ends editing of a first responder inside `root` (root included).
    bool resignWithin(View& root);
    // A view leaving its window takes the keyboard with it when it holds it.
    void viewWillLeave(View& view);

private:
    void post(const char* name) const;

    double height_ = 0;
    std::weak_ptr<TextInput> firstResponder_;
};

}  // namespace kit
