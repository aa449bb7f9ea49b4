#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kit {

// Records from the server stay JSON values with their key order kept.
using Json = nlohmann::ordered_json;

// The "%@" text of a value: strings as they are, integers exact in 64 bits, reals in their
// shortest round-trip form, true/false as "1"/"0", null as "<null>", a discarded (missing)
// value as "(null)". Arrays and objects give their compact JSON text.
std::string textOf(const Json& value);

// The "%@" text of object[key]; "(null)" when the value is not an object or lacks the key.
std::string textOf(const Json& object, std::string_view key);

// The text a screen shows for a value: strings as they are, integers exact, reals in plain
// decimal, true/false as "1"/"0". Everything with no sensible text of its own reads as "": a
// missing value, null, an array or object, a real too large or too small for plain decimal, and
// the platform's "(null)" and "<null>" texts.
std::string displayText(const Json& value);
// displayText of object[key]; "" when the value is not an object or lacks the key.
std::string displayText(const Json& object, std::string_view key);

// Text to number the way the platform reads stored texts: leading blanks, an optional sign,
// the decimal digits up to the first other character; 0 when there are none. intValue and
// longValue saturate at the limits of their ranges instead of overflowing.
int intValue(std::string_view text);
long long longValue(std::string_view text);
// Leading blanks, then the longest decimal floating-point prefix; 0 when there is none.
double doubleValue(std::string_view text);

// Numbers read from a JSON value go through its text, so "12" and 12 read alike. The template
// keeps a Json argument from silently converting to a string_view (which throws for non-texts).
template <class T>
requires std::same_as<T, Json>
int intValue(const T& value) { return intValue(std::string_view(textOf(value))); }
template <class T>
requires std::same_as<T, Json>
long long longValue(const T& value) { return longValue(std::string_view(textOf(value))); }
template <class T>
requires std::same_as<T, Json>
double doubleValue(const T& value) { return doubleValue(std::string_view(textOf(value))); }

// Deepest nesting of arrays and objects that parseJson accepts unless told otherwise. Copying,
// comparing and writing out a value recurse once per level, so the nesting is bounded at the door.
inline constexpr int kJsonDepthLimit = 512;

// Parses a whole document; a bare string or number counts as a document. No value for text
// that is not JSON (including invalid UTF-8 inside strings), that has trailing garbage, or whose
// arrays and objects nest deeper than `depthLimit`.
std::optional<Json> parseJson(std::string_view text, int depthLimit = kJsonDepthLimit);

// What a value is, for diagnostics that must not carry its content: "a text of 12 bytes",
// "a number", "an array of 3 values", ...
std::string describeValue(const Json& value);

}  // namespace kit
