#pragma once

#include "kit/foundation/Json.h"
#include "kit/net/JsonResult.h"

#include <array>
#include <functional>
#include <string>

// The one place where the client's requests leave the machine. Every answer is read as JSON
// ("text/html" accepted too) within 30 seconds; completions run later on the main loop.
//  - A dictionary answer whose `msg` is "校验失败" posts `AgainGetCipher` (a new cipher is
//    fetched) and still reaches `success`: the caller judges the answer by its own test.
//  - An answer that is neither a dictionary nor an array is logged, then passed on.
//  - An answer that cannot be read as JSON reaches `failure` and is reported to DEBUG.
//  - An empty address (no cipher stored yet) fails at once without reaching the network.
// Screens do not call these directly: they build requests with SignedRequest.
class AFHTTPRequest {
public:
    using Success = std::function<void(const kit::Json& answer)>;
    using Failure = std::function<void(const kit::JsonError& error)>;

    AFHTTPRequest() = delete;

    static void getRequestHeader(const std::string& sign, const std::string& url, Success success, Failure failure);
    // POST with `body` as JSON.
    static void postRequestHeader(const std::string& sign, const std::string& url, const kit::Json& body,
                                  Success success, Failure failure);
    // Multipart POST of up to three PNG files of the Documents directory, as parts "img1", "img2",
    // "img3" by position; an empty name adds no part. A named file that cannot be read fails the
    // request rather than sending fewer pictures than the user chose.
    static void postImageRequestHeader(const std::string& sign, const std::string& url,
                                       const std::array<std::string, 3>& fileNames, Success success, Failure failure);
};
