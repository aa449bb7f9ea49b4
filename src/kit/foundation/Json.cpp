/*
 * Turns JSON values into texts and texts into numbers, and guards the parser. textOf gives the
 * full "%@" form of a value, while displayText blanks what a screen should not show and uses
 * displayReal to refuse exponent forms. intValue and longValue share one saturating digit reader.
 * parseJson runs a cheap bracket scan before nlohmann's non-throwing parser.
 */
#include "kit/foundation/Json.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace kit {

namespace {

// Without a format, to_chars gives the shortest text that reads back to the same double; 64 bytes
// is more than any double needs.
std::string shortestText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

// Reads sign and digits, saturating at [low, high].
long long saturatingInteger(std::string_view text, long long low, long long high) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulate as a negative magnitude so that the lowest value fits.
    long long value = 0;
    // Example, intValue("2147483648"): limit is -2147483647, and after "214748364" value is
    // -214748364. For digit 8 the bound (limit+8)/10 truncates to -214748363, so the result
    // saturates to 2147483647. With a '-' the limit is INT_MIN, and the same digits reach
    // -2147483648 exactly.
    const long long limit = negative ? low : -high;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        int digit = c - '0';
        // Truncation toward zero rounds these negative quotients up, so this fires exactly when
        // value*10 - digit would pass limit.
        if (value < (limit + digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 - digit;
    }
    return negative ? value : -value;
}

// Whether arrays and objects nest deeper than `limit`, counting brackets outside strings. For
// text that is not JSON the answer does not matter: the parser refuses it anyway.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings, escaped quotes included, do not count; a closing bracket at depth 0
    // is ignored.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Reals beyond this magnitude are not integral-exact and print only in exponent form.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

std::string displayReal(double value) {
    if (!std::isfinite(value)) return {};
    // Integral reals up to 2^53 print as integers, so 1e15 gives "1000000000000000" where to_chars
    // would give "1e+15"; larger ones fall through.
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactInteger)
        return std::to_string(static_cast<long long>(value));
    std::string text = shortestText(value);
    // Any exponent in the shortest text, as for 1e20 or 1e-07, reads as "".
    return text.find('e') == std::string::npos ? text : std::string();
}

}  // namespace

std::string textOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return shortestText(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case Json::value_t::null:
            return "<null>";
        case Json::value_t::discarded:
            return "(null)";
        default:
            // A compact dump with ensure_ascii off, so UTF-8 passes through; invalid UTF-8 is
            // replaced instead of throwing.
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::string textOf(const Json& object, std::string_view key) {
    if (!object.is_object()) return "(null)";
    auto found = object.find(key);
    if (found == object.end()) return "(null)";
    return textOf(*found);
}

std::string displayText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            return text == "(null)" || text == "<null>" ? std::string() : text;
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::boolean:
            return textOf(value);
        case Json::value_t::number_float:
            return displayReal(value.get<double>());
        default:
            return {};
    }
}

std::string displayText(const Json& object, std::string_view key) {
    if (!object.is_object()) return {};
    auto found = object.find(key);
    return found == object.end() ? std::string() : displayText(*found);
}

int intValue(std::string_view text) { return static_cast<int>(saturatingInteger(text, INT_MIN, INT_MAX)); }

long long longValue(std::string_view text) { return saturatingInteger(text, LLONG_MIN, LLONG_MAX); }

double doubleValue(std::string_view text) {
    text = skipBlanks(text);
    // from_chars takes '-' but not '+', so the plus is dropped first; only the prefix is matched,
    // so "12.5kg" reads 12.5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow; read it the C way for +-inf or 0.
        return std::strtod(std::string(text.substr(0, result.ptr - text.data())).c_str(), nullptr);
    }
    // Text with no number at its start, such as "abc", reads as 0.
    return result.ec == std::errc() ? value : 0.0;
}

std::optional<Json> parseJson(std::string_view text, int depthLimit) {
    // The scan comes first so deep nesting never reaches the recursive parser: 513 opening '['
    // against the default limit of 512 are refused unparsed.
    if (nestsDeeperThan(text, depthLimit)) return std::nullopt;
    // With exceptions off, any parse error, trailing text included, comes back as a discarded
    // value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string describeValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::boolean:
            return "a truth value";
        case Json::value_t::null:
            return "null";
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size()) + " values";
        case Json::value_t::object:
            return "an object of " + std::to_string(value.size()) + " keys";
        default:
            return "nothing";
    }
}

}  // namespace kit
