#pragma once

#include <functional>

#include "kit/net/HttpRequest.h"
#include "kit/net/HttpResponse.h"

namespace kit {

// Carries requests to a server. `done` runs exactly once, on any thread, possibly before
// send() returns; HttpClient moves it to the main run loop.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
};

}  // namespace kit
