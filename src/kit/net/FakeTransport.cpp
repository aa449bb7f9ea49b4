/*
 * Answers HTTP requests in tests without a network: handlers are registered by path suffix, and
 * send records each request, picks the route with the longest matching suffix and calls done at
 * once or, while holding is on, queues the response until release. The mutex guards routes,
 * recorded requests and the held queue, and is let go before any handler or done callback runs, so
 * those may call back into the transport.
 */
#include "kit/net/FakeTransport.h"

#include <algorithm>

namespace kit {

void FakeTransport::route(std::string path, Handler handler) {
    std::lock_guard lock(mutex_);
    // Registering the same path again replaces the earlier route.
    std::erase_if(routes_, [&](const Route& route) { return route.path == path; });
    routes_.push_back({std::move(path), std::move(handler)});
}

void FakeTransport::route(std::string path, HttpResponse response) {
    // The response is copied into the handler and handed out anew for every matching request.
    route(std::move(path), [response = std::move(response)](const HttpRequest&) { return response; });
}

void FakeTransport::routeJson(std::string path, const Json& body, int status) {
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json";
    response.body = body.dump();
    route(std::move(path), std::move(response));
}

void FakeTransport::routeFailure(std::string path, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    route(std::move(path), std::move(response));
}

bool FakeTransport::matches(std::string_view route, std::string_view path) {
    if (route.empty() || !path.ends_with(route)) return false;
    // Example: route users/7 matches /api/users/7 but not /api/xusers/7; a route starting with '/'
    // matches any path ending in it.
    return route.size() == path.size() || route.front() == '/' || path[path.size() - route.size() - 1] == '/';
}

FakeTransport::Handler FakeTransport::handlerFor(const std::string& path) const {
    const Route* best = nullptr;
    for (const auto& route : routes_) {
        // Longest match wins; on equal length the route registered first is kept.
        if (matches(route.path, path) && (!best || route.path.size() > best->path.size())) best = &route;
    }
    return best ? best->handler : Handler();
}

void FakeTransport::send(HttpRequest request, std::function<void(HttpResponse)> done) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so a request is counted even when no route answers it.
        requests_.push_back(request);
        handler = handlerFor(request.path());
    }
    HttpResponse response;
    if (handler) {
        response = handler(request);
    } else {
        response.error = "FakeTransport: no route for " + request.path();
    }
    {
        std::lock_guard lock(mutex_);
        if (hold_) {
            held_.push_back({std::move(response), std::move(done)});
            return;
        }
    }
    done(std::move(response));
}

std::vector<HttpRequest> FakeTransport::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<HttpRequest> FakeTransport::requestsTo(std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::vector<HttpRequest> found;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(found),
                 [path](const HttpRequest& request) { return matches(path, request.path()); });
    return found;
}

size_t FakeTransport::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void FakeTransport::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void FakeTransport::holdResponses(bool hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
}

size_t FakeTransport::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

bool FakeTransport::release(size_t index) {
    Held held;
    {
        std::lock_guard lock(mutex_);
        if (index >= held_.size()) return false;
        held = std::move(held_[index]);
        // Taken out under the lock and answered outside it, so the callback may send new requests
        // or release others.
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    held.done(std::move(held.response));
    return true;
}

void FakeTransport::releaseAll() {
    // Releases in order of arrival; responses held by callbacks during this loop are released as
    // well.
    while (release(0)) {
    }
}

}  // namespace kit
