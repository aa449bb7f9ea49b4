#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kit {

// Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX.
std::string percentEncode(std::string_view text);
// %XX sequences back to bytes; a "%" not followed by two hexadecimal digits stays as it is.
std::string percentDecode(std::string_view text);
// "k=v&k=v" with both sides decoded; a later equal key replaces an earlier one.
std::map<std::string, std::string> decodeFormFields(std::string_view text);

}  // namespace kit
