#pragma once

#include <httplib.h>

#include <cstddef>
#include <ctime>

namespace sandbox {

// How a server of the sandbox takes connections: a worker for each (ConnectionPool), bounded
// in number and in time, so that clients that send nothing, or slowly, never make another wait;
// many requests per connection; and a listening queue wide enough for a burst of new
// connections (the library asks for 5 places, and a connection dropped from a full queue
// waits a second or more before its client tries again).
class ConnectionLimits {
public:
    // Connections served at once; more wait for one of them to end.
    static constexpr size_t kMaxConnections = 256;
    // How long a connection may send nothing: before or between requests, or inside one.
    static constexpr time_t kIdleSeconds = 2;
    static constexpr size_t kRequestsPerConnection = 100;
    static constexpr int kListenQueue = 512;

    // Sets up `server`; it must be bound afterwards, then `widenQueue` called.
    explicit ConnectionLimits(httplib::Server& server);
    ConnectionLimits(const ConnectionLimits&) = delete;
    ConnectionLimits& operator=(const ConnectionLimits&) = delete;

    void widenQueue() const;

private:
    socket_t listening_ = -1;
};

}  // namespace sandbox
