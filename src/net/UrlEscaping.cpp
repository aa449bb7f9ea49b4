/*
 * Percent-escapes bytes one at a time using uppercase hex. Query values keep only unreserved
 * characters, while whole addresses also keep delimiters and well-formed existing escapes.
 */
#include "net/UrlEscaping.h"

#include <cctype>

namespace {

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool isAddressDelimiter(unsigned char c) {
    static constexpr std::string_view delimiters = ":/?#[]@!$&'()*+,;=";
    return delimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

// True when two hex digits follow the % at position at. A "%4" at the end or a "%zz" fails, so
// that % itself becomes %25.
bool startsEscape(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
           std::isxdigit(static_cast<unsigned char>(text[at + 2]));
}

}  // namespace

std::string escapeQueryValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // The cast to unsigned char makes bytes above 0x7F reach isalnum and the hex table as
        // 0..255, so the byte 0xC3 becomes %C3.
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c))
            out += ch;
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string escapeAddress(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (std::size_t i = 0; i < address.size(); ++i) {
        auto c = static_cast<unsigned char>(address[i]);
        if (isUnreserved(c) || isAddressDelimiter(c) || (c == '%' && startsEscape(address, i)))
            out += address[i];
        else
            appendEscaped(out, c);
    }
    return out;
}
