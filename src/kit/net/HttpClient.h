#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResponse.h"
#include "kit/net/JsonResult.h"
#include "kit/net/Transport.h"

namespace kit {

// Sends requests through a Transport (libcurl unless a test installs a fake) and runs every
// completion later on the main run loop, never inside the call. Cookies of the shared
// CookieStore go out with each request and come back from each answer.
class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    using JsonCompletion = std::function<void(JsonResult)>;

    HttpClient();
    static HttpClient& shared();

    // Null puts back the real transport.
    void setTransport(std::shared_ptr<Transport> transport);
    std::shared_ptr<Transport> transport();

    void send(HttpRequest request, Completion completion);
    // Sends and reads the answer with readJson().
    void sendForJson(HttpRequest request, JsonCompletion completion);

    void get(std::string url, HttpHeaders headers, double timeout, Completion completion);
    void getJson(std::string url, HttpHeaders headers, double timeout, JsonCompletion completion);
    void postJson(std::string url, HttpHeaders headers, const Json& body, double timeout, JsonCompletion completion);
    void postMultipart(std::string url, HttpHeaders headers, std::vector<MultipartPart> parts, double timeout,
                       JsonCompletion completion);

private:
    std::mutex mutex_;
    std::shared_ptr<Transport> transport_;
};

}  // namespace kit
