/*
 * Builds the common request shapes and finds headers by name without regard to letter case. Header
 * lists keep their order, and lookups take the first match.
 */
#include "kit/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace kit {

HttpRequest HttpRequest::get(std::string url, HttpHeaders headers) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return request;
}

HttpRequest HttpRequest::postJson(std::string url, const Json& body, HttpHeaders headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    // Appended after the caller's headers, so a caller's own Content-Type stays in the list ahead
    // of this one.
    request.headers.emplace_back("Content-Type", "application/json");
    // Compact text with non-ASCII kept as is; invalid UTF-8 in strings is replaced rather than
    // raising an error.
    request.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return request;
}

HttpRequest HttpRequest::postMultipart(std::string url, std::vector<MultipartPart> parts, HttpHeaders headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.parts = std::move(parts);
    return request;
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    // Sizes are compared first so that std::equal never reads past the shorter name; the cast to
    // unsigned char keeps tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string headerValue(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (sameHeaderName(key, name)) return value;
    }
    return {};
}

}  // namespace kit
