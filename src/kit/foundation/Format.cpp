/*
 * Formats a printf-style pattern whose arguments arrive as Json values. formatArguments walks the
 * pattern once and parses each '%' conversion into a Conversion, which convert then renders. Text
 * conversions go through textOf and padText, which count UTF-8 characters; numeric ones go through
 * integerOf or realOf and a rebuilt spec that printfText hands to snprintf.
 */
#include "kit/foundation/Format.h"

#include <cstdio>
#include <vector>

namespace kit {

namespace {

// One conversion's pieces as written, kept apart so convert can rebuild the spec with its own
// length modifier.
struct Conversion {
    std::string flags;
    std::string width;
    std::string precision;  // with its leading '.', or empty
    char type = 0;
};

std::string printfText(const std::string& spec, auto value) {
    // Measures with a null buffer, then writes with room for the terminator and cuts it off; an
    // error or an empty output gives "".
    int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<size_t>(size));
    return out;
}

long long integerOf(const Json& value) {
    // Unsigned comes first so values above the int64 range wrap modulo 2^64; reals truncate toward
    // zero (-3.9 gives -3) and texts read their leading digits ("12kg" gives 12).
    if (value.is_number_unsigned()) return static_cast<long long>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return static_cast<long long>(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return longValue(value.get_ref<const std::string&>());
    return 0;
}

double realOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return doubleValue(value.get_ref<const std::string&>());
    return 0;
}

// Width, precision and the '-' flag applied to a text, counting UTF-8 characters so that
// Chinese texts pad by characters rather than bytes.
std::string padText(std::string text, const Conversion& conversion) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per character.
    auto characters = [](const std::string& s) {
        size_t count = 0;
        for (unsigned char c : s) count += (c & 0xC0) != 0x80;
        return count;
    };
    if (!conversion.precision.empty()) {
        size_t limit = static_cast<size_t>(intValue(std::string_view(conversion.precision).substr(1)));
        size_t seen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // Cuts at the start of character limit+1, so ".2" keeps two characters; a bare "."
            // reads as 0 and empties the text.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == limit) {
                text.resize(i);
                break;
            }
        }
    }
    size_t width = static_cast<size_t>(intValue(conversion.width));
    size_t length = characters(text);
    // Pads but never truncates: "%5s" on a two-character Chinese text puts three spaces in front,
    // and "%-5s" puts them after.
    if (length < width) {
        std::string padding(width - length, ' ');
        bool left = conversion.flags.find('-') != std::string::npos;
        text = left ? text + padding : padding + text;
    }
    return text;
}

std::string convert(const Conversion& conversion, const Json& value) {
    std::string spec = "%" + conversion.flags + conversion.width + conversion.precision;
    switch (conversion.type) {
        case '@':
        case 's':
            return padText(textOf(value), conversion);
        case 'd':
        case 'i':
            // Length letters were dropped while parsing, so %d, %ld and %lld all print 64-bit
            // values.
            return printfText(spec + "lld", integerOf(value));
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            return printfText(spec + "ll" + conversion.type, static_cast<unsigned long long>(integerOf(value)));
        case 'c': {
            long long code = integerOf(value);
            // Only codes 1 to 127 give a character; others print as an empty text, still padded to
            // the width.
            return padText(code > 0 && code < 128 ? std::string(1, static_cast<char>(code)) : std::string(),
                           conversion);
        }
        default:
            // The remaining known types are f F e E g G a A, all printed from a double.
            return printfText(spec + conversion.type, realOf(value));
    }
}

}  // namespace

std::string formatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    static const std::string_view kFlags = "-+ 0#'";
    static const std::string_view kLengths = "hlqLjzt";
    static const std::string_view kTypes = "@sdiuxXocfFeEgGaA";
    std::string out;
    out.reserve(pattern.size() + 16);
    auto next = arguments.begin();
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        size_t start = i++;
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        auto takeWhile = [&](auto accept) {
            size_t from = i;
            while (i < pattern.size() && accept(pattern[i])) ++i;
            return pattern.substr(from, i - from);
        };
        auto isDigit = [](char d) { return d >= '0' && d <= '9'; };
        Conversion conversion;
        for (char flag : takeWhile([](char f) { return kFlags.find(f) != std::string_view::npos; })) {
            if (flag != '\'') conversion.flags.push_back(flag);  // grouping quotes are ignored
        }
        conversion.width.append(takeWhile(isDigit));
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            conversion.precision.push_back('.');
            conversion.precision.append(takeWhile(isDigit));
        }
        while (i < pattern.size() && kLengths.find(pattern[i]) != std::string_view::npos) ++i;
        // The text from '%' up to the unknown character is copied, and the next pass copies that
        // character itself, so "%5y" comes out unchanged.
        if (i >= pattern.size() || kTypes.find(pattern[i]) == std::string_view::npos) {
            // Not a conversion this formatter knows: keep the text as written.
            out.append(pattern.substr(start, i - start));
            continue;
        }
        conversion.type = pattern[i++];
        if (next == arguments.end()) continue;  // a missing argument prints nothing
        // Arguments are taken in order, one per conversion; any still left when the pattern ends
        // are ignored.
        out += convert(conversion, (next++)->value());
    }
    return out;
}

}  // namespace kit
