#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "kit/net/Transport.h"

namespace kit {

// Real HTTP through the libcurl multi interface, driven by the main run loop: curl's sockets and
// its timer sit in one epoll descriptor that the loop watches, so a request costs no hand-off
// between threads, and connections stay open for reuse. Made, used and destroyed on the main
// thread; `done` runs there too. Requests still running when the transport is destroyed are
// dropped without completion (this happens at exit).
class CurlTransport : public Transport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void send(HttpRequest request, std::function<void(HttpResponse)> done) override;

private:
    struct Transfer;

    using TimePoint = std::chrono::steady_clock::time_point;

    static int followSocket(void* easy, int socket, int what, void* transport, void* socketData);
    static int setTimer(void* multi, long milliseconds, void* transport);
    // Lets curl act on whatever is ready, then completes the finished transfers.
    void service();
    // The timerfd went off: curl's timeout, or one it has moved since.
    void alarmRang();
    // Curl's timeout has come (or was asked for at once).
    void actOnTimeout();
    // Arms the timerfd for `due` unless it already goes off earlier.
    void armTimer(TimePoint due);
    void completeFinished();

    void* multi_ = nullptr;  // CURLM*, kept opaque so that users need no curl header
    int epoll_ = -1;         // curl's sockets and the timer
    int timer_ = -1;         // a timerfd: curl's timeout, in real time whatever Clock says
    // Curl moves its timeout with nearly every step of a transfer, mostly later: the timerfd is
    // set again only when curl wants it earlier, and an early alarm is followed by the next.
    std::optional<TimePoint> timeoutDue_;
    std::optional<TimePoint> timerArmedFor_;
    bool timeoutPosted_ = false;                                                     // a task acts on it right away
    std::shared_ptr<CurlTransport*> self_ = std::make_shared<CurlTransport*>(this);  // for that task
    std::map<void*, std::unique_ptr<Transfer>> running_;                             // by easy handle
    // Finished easy handles are reset and used again rather than made anew for each request.
    std::vector<void*> idle_;
};

}  // namespace kit
