/*
 * Keeps cookies from Set-Cookie headers in one mutex-guarded vector and builds Cookie request
 * headers from it. setCookieFromHeader parses the name=value pair and the Domain, Path and Max-Age
 * attributes against the answering URL, then replaces any cookie with the same name, domain and
 * path. cookieHeader and cookies() skip expired entries by comparing Clock::now() with each
 * expiry, so an expired cookie stays stored until a replacement or deleteAll removes it.
 */
#include "kit/net/CookieStore.h"

#include <algorithm>
#include <cctype>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Json.h"
#include "kit/net/Url.h"

namespace kit {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

std::string lowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool domainMatches(const Cookie& cookie, const std::string& host) {
    if (host == cookie.domain) return true;
    // With a Domain attribute, subdomains match on a dot boundary: domain b.c matches a.b.c but
    // not ab.c.
    return !cookie.hostOnly && host.size() > cookie.domain.size() && host.ends_with(cookie.domain) &&
           host[host.size() - cookie.domain.size() - 1] == '.';
}

bool pathMatches(const std::string& cookiePath, const std::string& path) {
    if (!path.starts_with(cookiePath)) return false;
    // Path /docs matches /docs and /docs/x but not /docsx; a cookie path ending in '/' matches
    // anything under it.
    return path.size() == cookiePath.size() || cookiePath.back() == '/' || path[cookiePath.size()] == '/';
}

// The directory of the answering address, the default path of a cookie without one.
std::string defaultPath(const std::string& path) {
    auto slash = path.rfind('/');
    // Example: /a/b/c gives /a/b; /a, an empty path and a path without a slash give /.
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

bool expired(const Cookie& cookie, double now) { return cookie.expires && *cookie.expires <= now; }

}  // namespace

CookieStore& CookieStore::shared() {
    static CookieStore store;
    return store;
}

void CookieStore::setCookieFromHeader(std::string_view url, std::string_view header) {
    Url address = Url::parse(url);
    // Only the text before the first ';' is the pair; everything after it is attributes.
    std::string_view pair = header.substr(0, header.find(';'));
    auto equals = pair.find('=');
    if (equals == std::string_view::npos || address.host.empty()) return;
    Cookie cookie;
    cookie.name = std::string(trimmed(pair.substr(0, equals)));
    cookie.value = std::string(trimmed(pair.substr(equals + 1)));
    if (cookie.name.empty()) return;
    cookie.domain = address.host;
    cookie.path = defaultPath(address.path);
    double now = Clock::now();

    // pair.size() + 1 skips the ';'; with no ';' the pair is the whole header and no attributes
    // remain.
    std::string_view attributes = header.size() > pair.size() ? header.substr(pair.size() + 1) : std::string_view();
    while (!attributes.empty()) {
        std::string_view attribute = attributes.substr(0, attributes.find(';'));
        attributes =
            attribute.size() < attributes.size() ? attributes.substr(attribute.size() + 1) : std::string_view();
        auto sign = attribute.find('=');
        std::string key = lowercase(trimmed(attribute.substr(0, sign)));
        std::string_view value =
            sign == std::string_view::npos ? std::string_view() : trimmed(attribute.substr(sign + 1));
        if (key == "domain" && !value.empty()) {
            // A leading dot is dropped, so Domain=.b.c and Domain=b.c store the same domain.
            std::string domain = lowercase(value.front() == '.' ? value.substr(1) : value);
            cookie.domain = domain;
            cookie.hostOnly = false;
            if (!domainMatches(cookie, address.host)) return;  // a cookie for someone else's site
        } else if (key == "path" && !value.empty() && value.front() == '/') {
            cookie.path = std::string(value);
        } else if (key == "max-age" && !value.empty()) {
            // A Max-Age of 0 or less puts expires at or before now, so the cookie is not stored
            // and only removes its match below.
            cookie.expires = now + static_cast<double>(longValue(value));
        }
    }

    std::lock_guard lock(mutex_);
    // Identity is name, domain and path; a new cookie equal in all three replaces the old one,
    // whatever its hostOnly.
    std::erase_if(cookies_, [&](const Cookie& old) {
        return old.name == cookie.name && old.domain == cookie.domain && old.path == cookie.path;
    });
    if (!expired(cookie, now)) cookies_.push_back(std::move(cookie));
}

std::string CookieStore::cookieHeader(std::string_view url) const {
    Url address = Url::parse(url);
    double now = Clock::now();
    std::string header;
    std::lock_guard lock(mutex_);
    for (const auto& cookie : cookies_) {
        if (expired(cookie, now) || !domainMatches(cookie, address.host) || !pathMatches(cookie.path, address.path))
            continue;
        if (!header.empty()) header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

std::vector<Cookie> CookieStore::cookies() const {
    double now = Clock::now();
    std::lock_guard lock(mutex_);
    std::vector<Cookie> live;
    std::copy_if(cookies_.begin(), cookies_.end(), std::back_inserter(live),
                 [now](const Cookie& cookie) { return !expired(cookie, now); });
    return live;
}

void CookieStore::deleteAll() {
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

}  // namespace kit
