#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/TextInput.h"

namespace kit {

// The keys of the on-screen keyboard as a person sees them for the field being edited: letters
// for text (with "@" for mail addresses and "/" for web addresses), a number pad for numbers and
// a phone pad for telephone numbers, the return key named as the field asks. Typing itself comes
// from the desktop keyboard or the automation console; this only says what the keyboard shows.
struct KeyboardKey {
    std::string label;
    Rect frame;               // on screen
    bool isFunction = false;  // shift, delete, return, the layout switch: drawn darker
};

class KeyboardLayout {
public:
    static std::vector<KeyboardKey> keys(KeyboardType type, ReturnKeyType returnKey, Rect frame);
    static std::string returnKeyLabel(ReturnKeyType returnKey);
    // The characters of `text` that the keyboard has no key for, each once, in the order they
    // come: a pad types its ASCII digits and the sign on its corner key ("." on a decimal pad, "+",
    // "*" and "#" on a phone pad) and nothing else; the letters keyboard, with its other layouts
    // and input methods, types anything.
    static std::vector<std::string> missingKeys(KeyboardType type, std::string_view text);
};

}  // namespace kit
