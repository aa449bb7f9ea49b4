#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Json.h"
#include "kit/net/HttpResponse.h"

namespace kit {

struct JsonError {
    enum class Kind {
        Transport,    // no answer: refused, timed out, unreachable
        Status,       // status outside 200-299
        ContentType,  // a content type the reader does not accept
        Parse,        // a body that is not JSON
    };
    Kind kind = Kind::Transport;
    std::string message;
    // The answer's body, for the report of unreadable answers; empty for transport failures.
    std::string bodyText;
    bool bodyIsUtf8 = true;
    int status = 0;

    // True when an answer arrived but could not be read as JSON.
    bool isReaderRejection() const { return kind != Kind::Transport; }
};

// Either the answer's JSON value or why there is none.
struct JsonResult {
    std::optional<Json> value;
    JsonError error;

    bool ok() const { return value.has_value(); }
};

// Answers nest a few levels; one that nests deeper than this is unreadable.
inline constexpr int kAnswerDepthLimit = 256;

// Reads an answer as JSON: status 200-299, a content type of "application/json", "text/json",
// "text/javascript" or "text/html" (parameters and case ignored), a body that is a JSON document
// or fragment nesting at most kAnswerDepthLimit levels. An empty body (or a lone space) reads as
// a missing value (textOf gives "(null)").
JsonResult readJson(const HttpResponse& response);

}  // namespace kit
