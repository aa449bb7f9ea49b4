#pragma once

#include <functional>
#include <string>
#include <thread>

namespace kit {

// Reads lines from a file descriptor on a thread of its own and hands each one (without its
// newline) to `onLine`, then calls `onEnd` once at end of input or on a read error. Both
// callbacks run on the reader thread; callers post to their run loop from there. Destroying the
// reader stops the thread even while it waits for input.
//
// A line longer than `maxLine` bytes is handed cut to `maxLine + 1` bytes, so that the receiver
// can tell it apart and refuse it whole; the rest of it is dropped as it arrives, never kept.
class LineReader {
public:
    LineReader(int fd, size_t maxLine, std::function<void(std::string)> onLine, std::function<void()> onEnd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void readLoop();

    int fd_;
    size_t maxLine_;
    int stopPipe_[2] = {-1, -1};
    std::function<void(std::string)> onLine_;
    std::function<void()> onEnd_;
    std::thread thread_;
};

}  // namespace kit
