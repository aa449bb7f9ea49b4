#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/TextInput.h"

namespace kit {

// Which of a keyboard's pages shows: its first (lower-case letters, or a pad's digits), the
// capitals the shift key turns to, or the signs behind the "123" key (a phone pad's "+*#").
enum class KeyboardPage { First, Capitals, Signs };

// The keys of the on-screen keyboard as a person sees them for the field being edited: letters
// for text (with "@" for mail addresses and "/" for web addresses), a number pad for numbers and
// a phone pad for telephone numbers, the return key named as the field asks.
struct KeyboardKey {
    // What a finger on the key does.
    enum class Role { Character, Delete, Return, Page };

    std::string label;
    Rect frame;               // on screen
    bool isFunction = false;  // shift, delete, return, the layout switch: drawn darker
    Role role = Role::Character;
    std::string text;                         // what a character key types
    KeyboardPage page = KeyboardPage::First;  // where a page key turns to
};

class KeyboardLayout {
public:
    static std::vector<KeyboardKey> keys(KeyboardType type, ReturnKeyType returnKey, Rect frame,
                                         KeyboardPage page = KeyboardPage::First);
    // The key a finger at `point` presses: the one under it, or one within half the gap between
    // keys of it; none elsewhere (the keyboard's margins, a pad's empty corner).
    static const KeyboardKey* keyAt(const std::vector<KeyboardKey>& keys, Point point);
    static std::string returnKeyLabel(ReturnKeyType returnKey);
    // The characters of `text` that the keyboard has no key for, each once, in the order they
    // come: a pad types its ASCII digits and the signs of its corner key ("." on a decimal pad,
    // "+", "*" and "#" on a phone pad) and nothing else; the letters keyboard, with its other
    // layouts and input methods, types anything.
    static std::vector<std::string> missingKeys(KeyboardType type, std::string_view text);
};

}  // namespace kit
