#pragma once

#include "sandbox/SandboxJson.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

// One received request as the log keeps it: raw texts only, so that logging costs a few moves
// on the request's path and the JSON is built when a test reads the log. Absent parts are
// left out of the listing.
struct LoggedRequest {
    std::int64_t time = 0;
    std::string method{};
    std::string path{};
    std::string endpoint{};
    std::optional<std::string> query{};  // raw; listed with its decoded "params" when `sign` is set
    std::optional<std::string> sign{};
    bool signOk = false;
    std::optional<std::string> body{};  // cut to kBodyBytes
    Json parts{};                       // what the log shows of uploaded files; listed with a `sign`
};

// The requests the sandbox received, oldest first, so that tests can check what a client sent.
// A ring of the last kCapacity requests: memory stays bounded however long the sandbox runs.
class RequestLog {
public:
    static constexpr size_t kCapacity = 2000;
    static constexpr size_t kBodyBytes = 16 * 1024;

    void add(LoggedRequest entry);
    // Every entry, or those of one endpoint ("CONF", "CIPHER", "service.html", ...).
    Json list(const std::string& endpoint = "") const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LoggedRequest> ring_;  // grows to kCapacity, then `next_` overwrites the oldest
    size_t next_ = 0;
};

}  // namespace sandbox
