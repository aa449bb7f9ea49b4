#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace sandbox {

// The connections a server holds, by the address they come from, so that no address holds more
// than its share: a newcomer beyond it takes the place of the connection of its address that has
// waited longest for its client (before a request, between two, or while one is still coming in,
// body and all), which is shut down. While every one of them is being answered, the newcomer is
// refused instead. Thread-safe.
class AddressQuota {
public:
    explicit AddressQuota(size_t connectionsPerAddress) : perAddress_(connectionsPerAddress) {}

    // Counts `socket` in for `address`; false when it is refused.
    bool admit(socket_t socket, const std::string& address);
    // `socket` is being answered, or waits for its next request again.
    void setAnswering(socket_t socket, bool answering);
    // Counts `socket` out; called before it is closed.
    void leave(socket_t socket);

private:
    struct Held {
        std::string address;
        bool answering = false;
        std::chrono::steady_clock::time_point waitingSince;
    };

    const size_t perAddress_;
    std::mutex mutex_;
    std::map<socket_t, Held> held_;
};

}  // namespace sandbox
