#include "ui/AccountInput.h"

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool AccountInput::isValidPhoneNumber(std::string_view text) {
    if (text.size() != 11 || text[0] != '1' || text[1] < '3' || text[1] > '9') return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string AccountInput::limitedAfterEdit(std::string_view text, size_t limit) {
    if (characterCount(text) <= limit) return std::string(text);
    size_t end = text.size() - 1;
    while (end > 0 && isContinuationByte(text[end])) --end;
    return std::string(text.substr(0, end));
}

bool AccountInput::hasForbiddenCharacter(std::string_view text) {
    return text.find_first_of("& '%\"+") != std::string_view::npos;
}

size_t AccountInput::characterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        if (!isContinuationByte(c)) ++count;
    }
    return count;
}
