#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Json.h"
#include "kit/net/Transport.h"

namespace kit {

// A transport for unit tests: answers by address path from canned answers or handlers, and
// records every request (method, address, headers, body, parts). A route "/x.php" or "x.php"
// matches any address whose path ends with it at a "/"; the longest matching route wins.
// A request with no route fails with a transport error. Answers can be held back and released
// one by one, in any order, to test answers that arrive late or out of order.
class FakeTransport : public Transport {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    void route(std::string path, Handler handler);
    void route(std::string path, HttpResponse response);
    void routeJson(std::string path, const Json& body, int status = 200);
    void routeFailure(std::string path, std::string error);

    void send(HttpRequest request, std::function<void(HttpResponse)> done) override;

    std::vector<HttpRequest> requests() const;
    // The recorded requests whose path matches `path` as a route would.
    std::vector<HttpRequest> requestsTo(std::string_view path) const;
    size_t requestCount() const;
    void clearRequests();

    void holdResponses(bool hold);
    size_t heldCount() const;
    // Lets the held answer at `index` (0 = oldest) go; false when there is none.
    bool release(size_t index = 0);
    void releaseAll();

private:
    struct Route {
        std::string path;
        Handler handler;
    };
    struct Held {
        HttpResponse response;
        std::function<void(HttpResponse)> done;
    };

    static bool matches(std::string_view route, std::string_view path);
    Handler handlerFor(const std::string& path) const;

    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::vector<HttpRequest> requests_;
    bool hold_ = false;
    std::deque<Held> held_;
};

}  // namespace kit
