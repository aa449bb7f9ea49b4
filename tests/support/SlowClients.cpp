/*
 * Opens loopback TCP connections bound to a chosen source address, sends each the start of a
 * request chosen by Sends, and then, on a background thread, adds one more piece to every
 * connection still open once per interval. A connection the server closes, or whose send fails, is
 * closed and counted in closed_, which closedByServer reads under the same mutex. The constructor
 * fills open_ before the thread starts, and the destructor joins the thread before closing what is
 * left.
 */
#include "support/SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

int connectFrom(const std::string& sourceAddress, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Any positive byte count counts as sent, even a partial send; with MSG_NOSIGNAL, a send on a
// closed socket returns an error instead of raising SIGPIPE.
bool sendText(int fd, const std::string& text) { return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) > 0; }

std::string startOf(SlowClients::Sends sends) {
    switch (sends) {
        case SlowClients::Sends::HeaderLines:
            return "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        case SlowClients::Sends::BodyBytes:
            // A million-byte body keeps the server waiting; at one byte every 100 ms it would take
            // more than a day.
            return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
        case SlowClients::Sends::LongLine:
            // The request line is left open, with no version or CRLF, so each 8 KiB piece
            // lengthens the path.
            return "GET /";
    }
    return {};
}

std::string pieceOf(SlowClients::Sends sends, int index) {
    switch (sends) {
        case SlowClients::Sends::HeaderLines:
            // Header names are numbered by round, for example "X-Slow-3: 1" on the fourth round;
            // the blank line that would end the head is never sent.
            return "X-Slow-" + std::to_string(index) + ": 1\r\n";
        case SlowClients::Sends::BodyBytes:
            return "x";
        case SlowClients::Sends::LongLine:
            return std::string(8 * 1024, 'a');
    }
    return {};
}

// Whether the server has closed `fd` (whatever it answered first is read and dropped).
bool serverClosed(int fd) {
    pollfd readable{fd, POLLIN, 0};
    // A zero timeout makes this a check that does not wait. When the socket is readable, recv
    // returning 0 (closed) or -1 means closed, while bytes of an answer are read and the socket
    // counts as open.
    if (poll(&readable, 1, 0) <= 0) return false;
    char buffer[512];
    return recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0;
}

}  // namespace

SlowClients::SlowClients(int port, size_t count, const std::string& sourceAddress, std::chrono::milliseconds interval,
                         Sends sends)
    : interval_(interval), sends_(sends) {
    for (size_t i = 0; i < count; ++i) {
        const int fd = connectFrom(sourceAddress, port);
        // A connection that fails, or cannot send its start, is dropped without being counted, so
        // connected() can be lower than count.
        if (fd < 0 || !sendText(fd, startOf(sends))) {
            if (fd >= 0) close(fd);
            continue;
        }
        open_.push_back(fd);
    }
    connected_ = open_.size();
    thread_ = std::thread([this] { trickle(); });
}

SlowClients::~SlowClients() {
    stopping_ = true;
    thread_.join();
    for (int fd : open_) close(fd);
}

size_t SlowClients::closedByServer() {
    std::scoped_lock lock(mutex_);
    return closed_;
}

void SlowClients::trickle() {
    for (int line = 0; !stopping_; ++line) {
        {
            std::scoped_lock lock(mutex_);
            // Each round holds the mutex for the whole pass. A socket is kept only while the
            // server has not closed it and the new piece goes out; otherwise it is closed and
            // counted, including on a failed send.
            std::erase_if(open_, [this, line](int fd) {
                if (!serverClosed(fd) && sendText(fd, pieceOf(sends_, line))) return false;
                close(fd);
                ++closed_;
                return true;
            });
        }
        // Sleeping in 10 ms steps lets the destructor's join wait about 10 ms instead of a whole
        // interval.
        for (auto waited = std::chrono::milliseconds(0); waited < interval_ && !stopping_;
             waited += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
