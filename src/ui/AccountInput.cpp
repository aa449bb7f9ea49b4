/*
 * Implements the account input rules: the character tests work on raw bytes, and lengths are
 * counted in UTF-16 units through the kit's UTF-8 helpers.
 */
#include "ui/AccountInput.h"

#include "kit/ui/Graphemes.h"
#include "kit/ui/Utf8.h"

bool AccountInput::isValidPhoneNumber(std::string_view text) {
    // Index 1 is read only after the size test has shown the text is eleven bytes long.
    if (text.size() != 11 || text[0] != '1' || text[1] < '3' || text[1] > '9') return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string_view AccountInput::limitedAfterEdit(std::string_view text, size_t limit) {
    if (!kit::utf8::utf16LongerThan(text, limit)) return text;
    return kit::graphemes::dropLast(text);
}

bool AccountInput::hasForbiddenCharacter(std::string_view text) {
    return text.find_first_of("& '%\"+") != std::string_view::npos;
}

size_t AccountInput::length(std::string_view text) { return kit::utf8::utf16Length(text); }
