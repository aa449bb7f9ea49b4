/*
 * Reads and writes URL query text. decodeQueryComponent undoes percent and plus escaping, and
 * parseQuery splits on '&' and '=' and decodes each side with it. encodeQueryComponent escapes
 * text for the way back.
 */
#include "sandbox/QueryString.h"

namespace sandbox {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string decodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QueryParams parseQuery(std::string_view query) {
    QueryParams params;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Empty pairs, as in a=1&&b=2, are skipped, and so are pairs with an empty key, as in =x.
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string key = decodeQueryComponent(pair.substr(0, eq));
        if (key.empty()) continue;
        params[key] = eq == std::string_view::npos ? std::string{} : decodeQueryComponent(pair.substr(eq + 1));
    }
    return params;
}

std::string encodeQueryComponent(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        // A space becomes %20, not '+', and every escape uses uppercase hex.
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0f];
        }
    }
    return out;
}

}  // namespace sandbox
