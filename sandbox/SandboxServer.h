#pragma once

#include "sandbox/EndpointRegistry.h"
#include "sandbox/FaultTable.h"
#include "sandbox/PaymentServices.h"
#include "sandbox/RequestLog.h"
#include "sandbox/SandboxControls.h"
#include "sandbox/ShopState.h"

#include <httplib.h>

#include <atomic>
#include <string>

namespace sandbox {

// The HTTP face of the sandbox shop: the cipher, every endpoint of the registry under
// "/api/ios/sdk/NAME.php" (query read the way PHP reads it, `sign` checked strictly), the web
// pages, our pictures under "/sandbox/img/", the payment services under "/service/" and the test
// controls under "/sandbox/".
class SandboxServer {
public:
    static constexpr const char* kCipherSalt = "PxVnHarp";
    static constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;

    SandboxServer(ShopState& state, const EndpointRegistry& registry);

    // Binds 127.0.0.1 (`port` 0 picks a free one); the bound port, or -1.
    int bind(int port);
    // Serves until `stop`; false when serving could not start.
    bool run();
    void stop();

private:
    void routeApi(const httplib::Request& request, httplib::Response& response);
    void routeControl(const httplib::Request& request, httplib::Response& response);
    void servePayment(const httplib::Request& request, httplib::Response& response);
    void servePicture(const httplib::Request& request, httplib::Response& response);
    void serveUpload(const httplib::Request& request, httplib::Response& response);
    void serveWebPage(const httplib::Request& request, httplib::Response& response);
    // Sleeps for an injected delay; answers true when an injected body was sent instead.
    bool applyFault(const std::string& endpoint, httplib::Response& response);
    std::string baseUrl(const httplib::Request& request) const;

    ShopState& state_;
    const EndpointRegistry& registry_;
    FaultTable faults_;
    RequestLog log_;
    SandboxControls controls_;
    PaymentServices payments_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace sandbox
