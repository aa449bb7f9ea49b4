/*
 * Wraps a Transport so that every caller gets its completion later on the main run loop, never
 * inside the call. send() fills in a Cookie header from the shared CookieStore and copies out what
 * the callback needs before the request is moved away. It turns an over-long body into a transport
 * error and stores each Set-Cookie header before the completion runs. The JSON helpers pass the
 * answer through readJson(), and the other helpers only build a request with a timeout.
 */
#include "kit/net/HttpClient.h"

#include "kit/foundation/RunLoop.h"
#include "kit/net/CookieStore.h"
#include "kit/net/CurlTransport.h"

namespace kit {

HttpClient::HttpClient() {
    // The run loop must outlive the client, whose transport posts completions to it.
    RunLoop::main();
    // Made here too, before the client finishes construction, because the completions that send()
    // posts use it.
    CookieStore::shared();
}

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

void HttpClient::setTransport(std::shared_ptr<Transport> transport) {
    std::lock_guard lock(mutex_);
    transport_ = std::move(transport);
}

std::shared_ptr<Transport> HttpClient::transport() {
    std::lock_guard lock(mutex_);
    // Made on first use, so that tests with a fake transport never open curl's descriptors.
    if (!transport_) transport_ = std::make_shared<CurlTransport>();
    return transport_;
}

void HttpClient::send(HttpRequest request, Completion completion) {
    std::string url = request.url;
    // A Cookie header set by the caller, in any letter case, is kept as it is and the store is not
    // asked.
    if (request.header("Cookie").empty()) {
        std::string cookies = CookieStore::shared().cookieHeader(url);
        if (!cookies.empty()) request.headers.emplace_back("Cookie", std::move(cookies));
    }
    // The transport's callback and the posted task share this one completion through the pointer.
    auto shared = std::make_shared<Completion>(std::move(completion));
    // Copied, like the url above, because the request is moved into the transport on the next
    // line.
    const size_t answerLimit = request.answerLimit;
    transport()->send(std::move(request), [shared, url, answerLimit](HttpResponse response) {
        // The real transport stops reading at the limit; this holds for every transport.
        if (!response.transportFailed() && response.body.size() > answerLimit) {
            response.body.clear();
            response.error = answerTooLargeError(answerLimit);
        }
        // Posting keeps the rule that completions never run inside send(), even when a transport
        // calls done before send() returns.
        RunLoop::main().post([shared, url, response = std::move(response)]() mutable {
            // Cookies are stored against the request's address before the completion runs, so
            // requests made from the completion already carry them.
            for (const auto& [name, value] : response.headers) {
                if (sameHeaderName(name, "Set-Cookie")) CookieStore::shared().setCookieFromHeader(url, value);
            }
            if (*shared) (*shared)(std::move(response));
        });
    });
}

void HttpClient::sendForJson(HttpRequest request, JsonCompletion completion) {
    // readJson runs on the main loop, after the cookies are stored; an empty completion skips the
    // reading.
    send(std::move(request), [completion = std::move(completion)](HttpResponse response) {
        if (completion) completion(readJson(response));
    });
}

// Each helper overrides the request's default timeout with the given one and shares send()'s
// cookie and run-loop handling.
void HttpClient::get(std::string url, HttpHeaders headers, double timeout, Completion completion) {
    auto request = HttpRequest::get(std::move(url), std::move(headers));
    request.timeout = timeout;
    send(std::move(request), std::move(completion));
}

void HttpClient::getJson(std::string url, HttpHeaders headers, double timeout, JsonCompletion completion) {
    auto request = HttpRequest::get(std::move(url), std::move(headers));
    request.timeout = timeout;
    sendForJson(std::move(request), std::move(completion));
}

void HttpClient::postJson(std::string url, HttpHeaders headers, const Json& body, double timeout,
                          JsonCompletion completion) {
    auto request = HttpRequest::postJson(std::move(url), body, std::move(headers));
    request.timeout = timeout;
    sendForJson(std::move(request), std::move(completion));
}

void HttpClient::postMultipart(std::string url, HttpHeaders headers, std::vector<MultipartPart> parts, double timeout,
                               JsonCompletion completion) {
    auto request = HttpRequest::postMultipart(std::move(url), std::move(parts), std::move(headers));
    request.timeout = timeout;
    sendForJson(std::move(request), std::move(completion));
}

}  // namespace kit
