/*
 * Reads a descriptor on a background thread, splits its bytes into lines for onLine, and calls
 * onEnd at end of input or on a read error. A self-pipe lets the destructor wake the thread's
 * poll: the written byte makes the loop return without calling onEnd, then the thread is joined
 * and the pipe ends closed. A line longer than maxLine is delivered cut, and the rest of it is
 * discarded up to its newline.
 */
#include "kit/automation/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kit {

LineReader::LineReader(int fd, size_t maxLine, std::function<void(std::string)> onLine, std::function<void()> onEnd)
    : fd_(fd), maxLine_(maxLine), onLine_(std::move(onLine)), onEnd_(std::move(onEnd)) {
    // If the pipe cannot be made, both ends stay -1; the loop then polls only fd_ and ends only
    // with its input.
    if (pipe(stopPipe_) != 0) {
        stopPipe_[0] = stopPipe_[1] = -1;
    }
    thread_ = std::thread([this] { readLoop(); });
}

LineReader::~LineReader() {
    if (stopPipe_[1] >= 0) {
        char stop = 1;
        [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    }
    if (thread_.joinable()) thread_.join();
    for (int end : stopPipe_)
        if (end >= 0) close(end);
}

void LineReader::readLoop() {
    std::string pending;
    bool dropping = false;  // the rest of a line already handed cut
    char buffer[4096];
    for (;;) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        int ready = poll(watched, stopPipe_[0] >= 0 ? 2 : 1, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents != 0) return;  // stopped by the owner: no end callback
        ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            // The first newline after a cut finishes the dropped line and is skipped. Otherwise
            // the line is capped at maxLine_ + 1 bytes: with maxLine 4, "abcdefg\n" yields
            // "abcde".
            if (!dropping) onLine_(pending.substr(0, std::min(newline, maxLine_ + 1)));
            dropping = false;
            pending.erase(0, newline + 1);
        }
        // While dropping, the unfinished tail belongs to the cut line and is discarded. Otherwise
        // a tail already longer than maxLine_ is handed on cut now rather than buffered further.
        if (dropping) {
            pending.clear();
        } else if (pending.size() > maxLine_) {
            onLine_(pending.substr(0, maxLine_ + 1));
            pending.clear();
            dropping = true;
        }
    }
    // Text left without a final newline at end of input is delivered as the last line.
    if (!pending.empty() && !dropping) onLine_(pending);
    onEnd_();
}

}  // namespace kit
