#include "kit/net/Url.h"

#include <algorithm>
#include <cctype>

namespace kit {

namespace {

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

Url Url::parse(std::string_view address) {
    Url url;
    // The fragment goes first so that a "?" inside it is never taken as the start of the query.
    address = address.substr(0, address.find('#'));
    auto mark = address.find('?');
    if (mark != std::string_view::npos) {
        url.query = std::string(address.substr(mark + 1));
        address = address.substr(0, mark);
    }
    // With no "://", whatever is left is taken as the path.
    auto scheme = address.find("://");
    if (scheme != std::string_view::npos) {
        url.scheme = lowercase(address.substr(0, scheme));
        address = address.substr(scheme + 3);
        auto slash = address.find('/');
        std::string_view authority = address.substr(0, slash);
        address = slash == std::string_view::npos ? std::string_view() : address.substr(slash);
        auto at = authority.rfind('@');
        // The last "@" ends any user information, so an "@" in the user part does not end up in
        // the host.
        if (at != std::string_view::npos) authority = authority.substr(at + 1);
        // A bracketed IPv6 host keeps its brackets and loses the port after "]": "[::1]:8080"
        // gives "[::1]".
        if (!authority.empty() && authority.front() == '[') {
            authority = authority.substr(0, authority.find(']') + 1);
        } else {
            authority = authority.substr(0, authority.find(':'));
        }
        url.host = lowercase(authority);
    }
    url.path = address.empty() ? "/" : std::string(address);
    return url;
}

}  // namespace kit
