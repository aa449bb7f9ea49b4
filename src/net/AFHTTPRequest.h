#pragma once

#include "net/Answer.h"

#include "kit/foundation/Json.h"

#include <array>
#include <string>

// The one place where the client's requests leave the machine. Every answer is read as JSON
// ("text/html" accepted too) within 30 seconds; the one completion runs later on the main loop.
//  - A dictionary answer whose `msg` is "校验失败" posts `AgainGetCipher` (a new cipher is
//    fetched) and is still passed on: the caller judges the answer by its own test.
//  - An answer that is neither a dictionary nor an array is logged (what it is, not its
//    content), then passed on.
//  - An answer that cannot be read as JSON is a failure and is reported to DEBUG.
// The address is sent as given: SignedRequest builds and escapes it. Screens do not call these
// directly: they send requests with SignedRequest.
class AFHTTPRequest {
public:
    AFHTTPRequest() = delete;

    // Sends a GET to `url` with the header `sign` (the name says "header"; it sends the request).
    static void getRequestHeader(const std::string& sign, const std::string& url, Completion done);
    // Sends a POST with `body` as JSON.
    static void postRequestHeader(const std::string& sign, const std::string& url, const kit::Json& body,
                                  Completion done);
    // Sends a multipart POST of up to three PNG files of the Documents directory, as parts "img1", "img2",
    // "img3" by position; an empty name adds no part. A named file that cannot be read fails the
    // request rather than sending fewer pictures than the user chose.
    static void postImageRequestHeader(const std::string& sign, const std::string& url,
                                       const std::array<std::string, 3>& fileNames, Completion done);
    // Runs `done` later with a failure that never reached the network.
    static void failWithoutSending(std::string reason, Completion done);
};
