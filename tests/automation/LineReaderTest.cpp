#include "kit/automation/LineReader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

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

// Collects what the reader thread reports so the test can wait for it without sleeping.
struct Collected {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    bool ended = false;

    // A reader of `input` that reports here.
    std::unique_ptr<kit::LineReader> read(const Pipe& input, size_t maxLine) {
        return std::make_unique<kit::LineReader>(
            input.fds[0], maxLine,
            [this](std::string line) {
                std::lock_guard lock(mutex);
                lines.push_back(std::move(line));
            },
            [this] {
                std::lock_guard lock(mutex);
                ended = true;
                changed.notify_all();
            });
    }
    void waitForEnd() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ended; });
    }
};

TEST(LineReader, SplitsChunksIntoLinesAndKeepsAnUnterminatedLastLine) {
    Pipe input;
    Collected got;
    auto reader = got.read(input, 100);
    input.write("dump\ntap 全");
    input.write("部商品\n\nwait 1");
    input.closeWriter();
    got.waitForEnd();
    EXPECT_EQ(got.lines, (std::vector<std::string>{"dump", "tap 全部商品", "", "wait 1"}));
}

TEST(LineReader, HandsAnOverlongLineOnceCutAfterItsLimitAndReadsOnAfterIt) {
    // Lines of 8 bytes at most; longer ones within one write, across writes and at the end.
    Pipe input;
    Collected got;
    auto reader = got.read(input, 8);
    input.write("12345678\n123456789\ntap 全部");
    input.write(std::string(10000, 'x'));
    input.write("商品\nwait 1\n" + std::string(9000, 'y'));
    input.closeWriter();
    got.waitForEnd();
    // The cut may fall inside a character ("部" is e9 83 a8).
    EXPECT_EQ(got.lines, (std::vector<std::string>{"12345678", "123456789", "tap 全\xe9\x83", "wait 1", "yyyyyyyyy"}));
}

TEST(LineReader, StopsWhileWaitingForInputWithoutReportingAnEnd) {
    Pipe input;
    bool ended = false;
    {
        kit::LineReader reader(
            input.fds[0], 100, [](std::string) {}, [&] { ended = true; });
    }  // must return although nothing was written and the writer is still open
    EXPECT_FALSE(ended);
}

}  // namespace
