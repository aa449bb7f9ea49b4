/*
 * Decides blankness for texts and JSON values, and filters server values down to text or numbers.
 */
#include "session/StringChecks.h"

#include <array>

namespace {

// Tab and the Unicode space separators, as UTF-8.
constexpr std::array<std::string_view, 18> blankCharacters = {
    "\t",     " ",      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};

bool onlyBlanks(std::string_view text) {
    while (!text.empty()) {
        bool consumed = false;
        for (auto blank : blankCharacters) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                consumed = true;
                break;
            }
        }
        if (!consumed) return false;
    }
    return true;
}

}  // namespace

// The empty text skips the loop, so it counts as blank.
bool isBlankString(std::string_view text) { return onlyBlanks(text) || text == "(null)" || text == "<null>"; }

bool isBlankString(const kit::Json& value) {
    if (value.is_discarded() || value.is_null()) return true;
    // Numbers, booleans, arrays and objects are never blank.
    if (!value.is_string()) return false;
    return isBlankString(std::string_view(value.get_ref<const std::string&>()));
}

kit::Json shownValue(const kit::Json& answer, const char* key) {
    if (!answer.is_object() || !answer.contains(key)) return nullptr;
    const kit::Json& value = answer[key];
    // Booleans, arrays and objects become null, like a missing key.
    return value.is_string() || value.is_number() ? value : kit::Json();
}
