/*
 * Wraps a socket for cpp-httplib with a 16 KiB buffer that is refilled only when empty. Reads
 * follow the deadline and byte budget set by limitReads. waitFor polls until that deadline or the
 * timeout, whichever is earlier. Once reading ends, later reads return -1.
 */
#include "sandbox/ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sandbox {
namespace {

using std::chrono::microseconds;
using std::chrono::steady_clock;

// The address and port of a socket's end, as getpeername or getsockname give it.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    // For families other than IPv4 and IPv6, ip is left empty and port untouched.
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, microseconds readTimeout, microseconds writeTimeout)
    : socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

ConnectionStream::Deadline ConnectionStream::deadline() const {
    if (!deadline_ || bytesPerSecond_ == 0) return deadline_;
    // For example, 512 KiB read at 256 KiB per second moves the deadline two seconds later.
    const std::chrono::duration<double> earned(static_cast<double>(bytesRead_) / static_cast<double>(bytesPerSecond_));
    return *deadline_ + std::chrono::duration_cast<microseconds>(earned);
}

bool ConnectionStream::waitFor(short events, microseconds timeout, bool bounded) const {
    auto until = steady_clock::now() + timeout;
    // Only reads are cut to the deadline; waits for the next request and for writing use their
    // timeout alone.
    if (const Deadline cut = deadline(); bounded && cut) until = std::min(until, *cut);
    for (;;) {
        // Rounding up keeps a sub-millisecond remainder from becoming a zero-timeout poll.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{socket_, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) return true;
        // An interrupted poll retries with the time left; a timeout or any other error reports not
        // ready.
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool ConnectionStream::waitForRequest(microseconds timeout) const {
    // Buffered bytes count as a request without polling.
    return !ended_ && (begin_ < end_ || waitFor(POLLIN, timeout, false));
}

bool ConnectionStream::is_readable() const { return !ended_ && (begin_ < end_ || waitFor(POLLIN, readTimeout_, true)); }

bool ConnectionStream::is_writable() const { return waitFor(POLLOUT, writeTimeout_, false); }

ssize_t ConnectionStream::read(char* into, size_t size) {
    // A spent byte budget ends reading for good, even with bytes still buffered.
    if (bytesLeft_ == size_t{0}) ended_ = true;
    if (ended_) return -1;
    if (begin_ == end_) {
        ssize_t got = -1;
        if (is_readable()) {
            do {
                got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
            } while (got < 0 && errno == EINTR);
        }
        // Zero means the peer closed; either way reading ends and the result is returned.
        if (got <= 0) {
            ended_ = true;
            return got;
        }
        begin_ = 0;
        end_ = static_cast<size_t>(got);
    }
    // Copies no more than what is asked, what is buffered and what the budget leaves; without a
    // budget, size stands in.
    const size_t taken = std::min({size, end_ - begin_, bytesLeft_.value_or(size)});
    std::memcpy(into, buffer_.data() + begin_, taken);
    begin_ += taken;
    bytesRead_ += taken;
    if (bytesLeft_) *bytesLeft_ -= taken;
    return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* from, size_t size) {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the send may be partial.
        sent = ::send(socket_, from, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) describe(address, ip, port);
}

}  // namespace sandbox
