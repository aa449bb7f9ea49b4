#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/net/Transport.h"

namespace kit {

// Real HTTP through the libcurl multi interface on one worker thread, which keeps connections
// open for reuse and wakes up as soon as a request is handed over. Requests still running when
// the transport is destroyed are dropped without completion (this happens at exit).
class CurlTransport : public Transport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void send(HttpRequest request, std::function<void(HttpResponse)> done) override;

private:
    struct Transfer;

    void work();

    void* multi_ = nullptr;  // CURLM*, kept opaque so that users need no curl header
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace kit
