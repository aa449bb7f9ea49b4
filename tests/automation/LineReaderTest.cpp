#include "kit/automation/LineReader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Collects what the reader thread reports so the test can wait for it without sleeping.
struct Collected {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    bool ended = false;

    void waitForEnd() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ended; });
    }
};

struct Pipe {
    int fds[2];
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }
    void write(const std::string& bytes) {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    void closeWriter() {
        close(fds[1]);
        fds[1] = -1;
    }
};

TEST(LineReader, SplitsChunksIntoLinesAndKeepsAnUnterminatedLastLine) {
    Pipe input;
    Collected got;
    kit::LineReader reader(
        input.fds[0],
        [&](std::string line) {
            std::lock_guard lock(got.mutex);
            got.lines.push_back(std::move(line));
        },
        [&] {
            std::lock_guard lock(got.mutex);
            got.ended = true;
            got.changed.notify_all();
        });
    input.write("dump\ntap 全");
    input.write("部商品\n\nwait 1");
    input.closeWriter();
    got.waitForEnd();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"dump", "tap 全部商品", "", "wait 1"}));
}

TEST(LineReader, StopsWhileWaitingForInputWithoutReportingAnEnd) {
    Pipe input;
    bool ended = false;
    {
        kit::LineReader reader(
            input.fds[0], [](std::string) {}, [&] { ended = true; });
    }  // must return although nothing was written and the writer is still open
    EXPECT_FALSE(ended);
}

}  // namespace
