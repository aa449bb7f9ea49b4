#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct Cookie {
    std::string name;
    std::string value;
    std::string domain;  // lowercase, without a leading dot
    std::string path = "/";
    bool hostOnly = true;           // false when the server named a Domain (subdomains match too)
    std::optional<double> expires;  // Unix time; none for a session cookie
};

// The cookies of this run, shared by HTTP requests and web pages.
class CookieStore {
public:
    static CookieStore& shared();

    // Stores the cookie of one "Set-Cookie" header received from `url`. A cookie for another
    // domain than the answering host is ignored; one that is already expired removes its match.
    void setCookieFromHeader(std::string_view url, std::string_view header);
    // The "Cookie" header value for a request to `url`; empty when no cookie applies.
    std::string cookieHeader(std::string_view url) const;
    std::vector<Cookie> cookies() const;
    void deleteAll();

private:
    mutable std::mutex mutex_;
    std::vector<Cookie> cookies_;
};

}  // namespace kit
