#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace sandbox {

// One connection of the server as cpp-httplib reads and writes it, through a buffer, each wait
// bounded by the read or write timeout; and reads also by a deadline (which may move on at a pace
// as bytes come) and a number of bytes while they are set, so that what a client sends slowly,
// piece by piece, or without end still ends in time and in memory (the library reads a line whole
// before it looks at its length). A read that fails ends the reading for good.
class ConnectionStream : public httplib::Stream {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    ConnectionStream(socket_t socket, std::chrono::microseconds readTimeout, std::chrono::microseconds writeTimeout);

    // Reads from now on end at `deadline` and after `bytes` (none: no bound); with
    // `bytesPerSecond`, each byte read moves the deadline on by its share of a second.
    void limitReads(Deadline deadline, std::optional<size_t> bytes, size_t bytesPerSecond = 0) {
        deadline_ = deadline;
        bytesLeft_ = bytes;
        bytesPerSecond_ = bytesPerSecond;
        bytesRead_ = 0;
    }
    // Waits up to `timeout` for the first byte of the next request (or for the client to close).
    bool waitForRequest(std::chrono::microseconds timeout) const;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* into, size_t size) override;
    ssize_t write(const char* from, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    // Whether `events` come within `timeout` (cut to the deadline when `bounded`).
    bool waitFor(short events, std::chrono::microseconds timeout, bool bounded) const;
    // The deadline moved on by what has been read since it was set.
    Deadline deadline() const;

    socket_t socket_;
    std::chrono::microseconds readTimeout_;
    std::chrono::microseconds writeTimeout_;
    Deadline deadline_;
    std::optional<size_t> bytesLeft_;
    size_t bytesPerSecond_ = 0;
    size_t bytesRead_ = 0;
    bool ended_ = false;
    std::array<char, 16 * 1024> buffer_{};
    size_t begin_ = 0;
    size_t end_ = 0;
};

}  // namespace sandbox
