#pragma once

#include <functional>
#include <string>
#include <thread>

namespace kit {

// Reads lines from a file descriptor on a thread of its own and hands each one (without its
// newline) to `onLine`, then calls `onEnd` once at end of input or on a read error. Both
// callbacks run on the reader thread; callers post to their run loop from there. Destroying the
// reader stops the thread even while it waits for input.
class LineReader {
public:
    LineReader(int fd, std::function<void(std::string)> onLine, std::function<void()> onEnd);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

private:
    void readLoop();

    int fd_;
    int stopPipe_[2] = {-1, -1};
    std::function<void(std::string)> onLine_;
    std::function<void()> onEnd_;
    std::thread thread_;
};

}  // namespace kit
