#pragma once

#include "sandbox/SandboxJson.h"

#include <deque>
#include <mutex>
#include <string>

namespace sandbox {

// The requests the sandbox received, oldest first, so that tests can check what a client sent.
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;

    void add(Json entry);
    // Every entry, or those of one endpoint ("CONF", "CIPHER", "service.html", ...).
    Json list(const std::string& endpoint = "") const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<Json> entries_;
};

}  // namespace sandbox
