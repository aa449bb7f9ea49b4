#pragma once

#include <string>
#include <string_view>

#include "kit/net/HttpRequest.h"

namespace kit {

// The transport error of an answer cut off at `limit` bytes.
inline std::string answerTooLargeError(size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

struct HttpResponse {
    int status = 0;
    std::string contentType;
    std::string body;
    // The transport's error text (refused, timed out, ...); empty when an answer arrived.
    std::string error;
    HttpHeaders headers;

    bool transportFailed() const { return !error.empty(); }
    std::string header(std::string_view name) const { return headerValue(headers, name); }
};

}  // namespace kit
