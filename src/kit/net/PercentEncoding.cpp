/*
 * Percent-encodes every byte except the unreserved characters and decodes %XX sequences back to
 * bytes. decodeFormFields() splits "&"-joined pairs and decodes both sides with percentDecode(),
 * which leaves "+" as it is. Encoding uses uppercase hex digits, and decoding accepts either case.
 */
#include "kit/net/PercentEncoding.h"

#include <cctype>

namespace kit {

namespace {

// Any character that is not a hex digit gives -1, which tells the decoder to keep the "%" as it
// is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned, so UTF-8 "é" (bytes C3 A9) becomes "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Two digits must follow the "%": "a%2Fb" becomes "a/b", while a trailing "%4" or "%zz" is
        // copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> decodeFormFields(std::string_view text) {
    std::map<std::string, std::string> fields;
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        const size_t equals = pair.find('=');
        // Empty pairs, as in "a=1&&b", are skipped; a pair with no "=" gets an empty value, so "b"
        // gives b = "".
        if (!pair.empty())
            fields[percentDecode(pair.substr(0, equals))] =
                equals == std::string_view::npos ? std::string() : percentDecode(pair.substr(equals + 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return fields;
}

}  // namespace kit
