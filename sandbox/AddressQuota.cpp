#include "sandbox/AddressQuota.h"

#include <sys/socket.h>

namespace sandbox {

bool AddressQuota::admit(socket_t socket, const std::string& address) {
    const auto now = std::chrono::steady_clock::now();
    std::scoped_lock lock(mutex_);
    size_t held = 0;
    auto longestWaiting = held_.end();
    for (auto entry = held_.begin(); entry != held_.end(); ++entry) {
        if (entry->second.address != address) continue;
        ++held;
        if (entry->second.answering) continue;
        if (longestWaiting == held_.end() || entry->second.waitingSince < longestWaiting->second.waitingSince)
            longestWaiting = entry;
    }
    if (held >= perAddress_) {
        if (longestWaiting == held_.end()) return false;
        // Its worker finds the connection ended and closes it; the socket stays open until then
        // (leave() comes first), so this never reaches another connection's socket.
        ::shutdown(longestWaiting->first, SHUT_RDWR);
        held_.erase(longestWaiting);
    }
    held_[socket] = Held{address, false, now};
    return true;
}

void AddressQuota::setAnswering(socket_t socket, bool answering) {
    std::scoped_lock lock(mutex_);
    auto found = held_.find(socket);
    if (found == held_.end()) return;
    found->second.answering = answering;
    if (!answering) found->second.waitingSince = std::chrono::steady_clock::now();
}

void AddressQuota::leave(socket_t socket) {
    std::scoped_lock lock(mutex_);
    held_.erase(socket);
}

}  // namespace sandbox
