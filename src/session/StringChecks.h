#pragma once

#include "kit/foundation/Json.h"

#include <string_view>

// The one blank test of the client, for stored values and server values before they are shown:
// a missing value, JSON null, a text of nothing but tabs and space separators (line breaks do not
// count as blank), and the exact texts "(null)" and "<null>". Any other value is not blank.
bool isBlankString(const kit::Json& value);
bool isBlankString(std::string_view text);

// The object `answer`'s value under `key` when it is a text or a number, what a label shows and
// the store keeps; null for anything else, or when there is no such value.
kit::Json shownValue(const kit::Json& answer, const char* key);
