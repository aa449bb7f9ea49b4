#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/net/Url.h"

namespace kit {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Header names compare without regard to case.
bool sameHeaderName(std::string_view a, std::string_view b);
// The first header of that name (case-insensitive); empty when absent.
std::string headerValue(const HttpHeaders& headers, std::string_view name);

// One part of a multipart form: a file part when fileName is set, else a plain field.
struct MultipartPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

struct HttpRequest {
    static constexpr double kDefaultTimeout = 30;
    // The shop's answers are a few kilobytes; anything near this is an attack or a fault.
    static constexpr size_t kDefaultAnswerLimit = 4 * 1024 * 1024;

    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;                  // sent as is (with its Content-Type header)
    std::vector<MultipartPart> parts;  // when not empty, a multipart/form-data POST
    double timeout = kDefaultTimeout;
    // A longer answer body fails the request as a transport error and is never kept whole.
    size_t answerLimit = kDefaultAnswerLimit;

    static HttpRequest get(std::string url, HttpHeaders headers = {});
    // A POST whose body is the JSON text of `body`, with "Content-Type: application/json".
    static HttpRequest postJson(std::string url, const Json& body, HttpHeaders headers = {});
    static HttpRequest postMultipart(std::string url, std::vector<MultipartPart> parts, HttpHeaders headers = {});

    std::string header(std::string_view name) const { return headerValue(headers, name); }
    // The address without scheme, host and query: "/api/x.php" of "http://h:1/api/x.php?a=1".
    std::string path() const { return Url::parse(url).path; }
    // The text after "?"; empty when there is none.
    std::string query() const { return Url::parse(url).query; }
};

}  // namespace kit
