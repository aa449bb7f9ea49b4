/*
 * Turns an HTTP answer into a JSON value or a JsonError of one kind, checking in a fixed order. A
 * transport failure comes first, then a status outside 200-299, then the media type, then the
 * body. Every rejection after the transport check keeps the body, whether it is UTF-8, and the
 * status. An empty body or a lone space gives a discarded JSON value in place of a parsed one.
 */
#include "kit/net/JsonResult.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <fmt/core.h>

#include "kit/foundation/Utf8Bytes.h"

namespace kit {

namespace {

// Drops parameters, surrounding spaces and case: " Application/JSON; charset=utf-8" becomes
// "application/json".
std::string mediaType(std::string_view contentType) {
    contentType = contentType.substr(0, contentType.find(';'));
    while (!contentType.empty() && std::isspace(static_cast<unsigned char>(contentType.front())))
        contentType.remove_prefix(1);
    while (!contentType.empty() && std::isspace(static_cast<unsigned char>(contentType.back())))
        contentType.remove_suffix(1);
    std::string type(contentType);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

bool acceptedType(const std::string& type) {
    static const std::array<std::string_view, 4> kAccepted = {"application/json", "text/json", "text/javascript",
                                                              "text/html"};
    return std::find(kAccepted.begin(), kAccepted.end(), type) != kAccepted.end();
}

// Keeps the body for reports, even when it is not valid UTF-8.
JsonResult rejected(const HttpResponse& response, JsonError::Kind kind, std::string message) {
    JsonResult result;
    result.error.kind = kind;
    result.error.message = std::move(message);
    result.error.bodyText = response.body;
    result.error.bodyIsUtf8 = isValidUtf8(response.body);
    result.error.status = response.status;
    return result;
}

}  // namespace

JsonResult readJson(const HttpResponse& response) {
    // No body is copied, since no answer arrived.
    if (response.transportFailed()) {
        JsonResult result;
        result.error.kind = JsonError::Kind::Transport;
        result.error.message = response.error;
        result.error.status = response.status;
        return result;
    }
    if (response.status < 200 || response.status > 299) {
        return rejected(response, JsonError::Kind::Status,
                        fmt::format("Request failed: unacceptable status ({})", response.status));
    }
    bool emptyBody = response.body.empty() || response.body == " ";
    std::string type = mediaType(response.contentType);
    // A missing content type is accepted only when the body is empty. Example: no type and body
    // "{}" is rejected with the message "(none)", while no type and body " " reads as a missing
    // value.
    if (!acceptedType(type) && !(type.empty() && emptyBody)) {
        return rejected(response, JsonError::Kind::ContentType,
                        fmt::format("Request failed: unacceptable content-type: {}", type.empty() ? "(none)" : type));
    }
    JsonResult result;
    if (emptyBody) {
        // A discarded value makes ok() true with no data in it.
        result.value = Json(Json::value_t::discarded);
        return result;
    }
    result.value = parseJson(response.body, kAnswerDepthLimit);
    // An empty result from parseJson becomes a Parse error.
    if (!result.value) return rejected(response, JsonError::Kind::Parse, "The answer is not valid JSON");
    return result;
}

}  // namespace kit
