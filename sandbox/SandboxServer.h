#pragma once

#include "sandbox/AnswerCache.h"
#include "sandbox/EndpointRegistry.h"
#include "sandbox/FaultTable.h"
#include "sandbox/GuardedServer.h"
#include "sandbox/PaymentServices.h"
#include "sandbox/PictureShelf.h"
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

    SandboxServer(ShopState& state, const EndpointRegistry& registry, const PictureShelf& pictures);

    // Binds 127.0.0.1 (`port` 0 picks a free one); the bound port, or -1.
    int bind(int port);
    // Serves until `stop`; false when serving could not start.
    bool run();
    void stop();

private:
    void routeApi(const httplib::Request& request, httplib::Response& response);
    // The answer of a reading handler: built under the shared lock, or kept from an earlier
    // identical request while neither the state nor the clock has changed it.
    AnswerCache::Body readingAnswer(const ReadingHandler& reader, const httplib::Request& request,
                                    const EndpointRequest& asked);
    void routeControl(const httplib::Request& request, httplib::Response& response);
    void servePayment(const httplib::Request& request, httplib::Response& response);
    void servePicture(const httplib::Request& request, httplib::Response& response);
    void serveUpload(const httplib::Request& request, httplib::Response& response);
    void serveWebPage(const httplib::Request& request, httplib::Response& response);
    // Sleeps for an injected delay; answers true when an injected body was sent instead.
    bool applyFault(const std::string& endpoint, httplib::Response& response);
    // The address the client reached us at (its Host header), for addresses in answers.
    std::string baseUrl(const httplib::Request& request) const;
    // The address we listen at: what the payment services call back, whatever a request says.
    std::string ownBaseUrl() const;

    ShopState& state_;
    const EndpointRegistry& registry_;
    const PictureShelf& pictures_;
    FaultTable faults_;
    RequestLog log_;
    AnswerCache answers_;
    SandboxControls controls_;
    PaymentServices payments_;
    GuardedServer server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace sandbox
