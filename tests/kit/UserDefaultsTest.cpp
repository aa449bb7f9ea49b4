/*
 * Tests the persistent key-value store, whose values live in memory and reach a JSON file in the
 * opened directory through synchronize(), through a flush on the store's own thread once
 * kFlushDelay has passed on the manual clock, or when the store is destroyed. The fixture gives
 * each test a temporary directory and collects every log line in `logged`, and ManualClockTest
 * supplies the clock and its start value kStart, which appears in the names of files kept aside.
 * The tests cover reopening, removal by null, reading values as text, corrupt files and paths that
 * are not regular files, failed writes that keep both the old file and the values in memory,
 * notices sent once per run of failures, and the order between background flushes and
 * synchronize().
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "support/FullDisk.h"
#include "support/ManualClockTest.h"
#include "support/TempDirectory.h"

using kit::Json;
using kit::UserDefaults;

namespace {

// Reads the file's bytes unchanged; a file that cannot be opened gives an empty string, because
// the stream yields no characters.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the exact bytes, including the invalid UTF-8 case. The temporary stream is
    // flushed and closed at the end of the statement, before the store opens the file.
    std::ofstream(file, std::ios::binary) << text;
}

// Runs `work` in a child process, so that a wait that never ends can be cut short: true when it
// answered true within five seconds.
bool endsInTime(const std::function<bool()>& work) {
    // The child reports its answer only through its exit status. _exit skips the test framework's
    // and static destructors in the copied process.
    pid_t child = ::fork();
    if (child == 0) ::_exit(work() ? 0 : 1);
    // 500 polls of 10 ms each make up the five seconds.
    for (int waited = 0; waited < 500; ++waited) {
        int status = 0;
        // WNOHANG keeps the loop counting instead of blocking; a child ended by a signal counts as
        // false.
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(10'000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been killed and reaped, so no zombie is left and no answer was given.
    return false;
}

// ManualClockTest provides the controlled clock and kStart, which the names of the files kept
// aside depend on.
class UserDefaultsTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // Each line gets a trailing newline so tests can search one text. The text grows across a
        // test and is never cleared.
        kit::setLogSink([this](std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override {
        // The sink is cleared before the base TearDown, so no log line can reach a lambda that
        // refers to a destroyed fixture.
        kit::setLogSink(nullptr);
        ManualClockTest::TearDown();
    }

    // Each test gets its own fixture, so each test starts from a directory of its own.
    TempDirectory directory;
    std::string logged;
};

}  // namespace

// The first store lives in an inner scope, so it is destroyed before the second one reads the same
// file.
TEST_F(UserDefaultsTest, ValuesSurviveAReopen) {
    Json cart = Json::array({{{"p_id", "3"}, {"shopNum", "2"}}});
    {
        UserDefaults store;
        ASSERT_TRUE(store.open(directory.path()));
        store.set("userid", "1001");
        store.set("money", 12.5);
        store.set("shopCartMArr", cart);
        ASSERT_TRUE(store.synchronize());
    }
    UserDefaults reopened;
    ASSERT_TRUE(reopened.open(directory.path()));
    EXPECT_EQ(reopened.object("userid"), "1001");
    // 12.5 is exactly representable, so the double compares equal after the round trip through
    // text.
    EXPECT_EQ(reopened.object("money"), 12.5);
    EXPECT_EQ(reopened.object("shopCartMArr"), cart);
}

// Setting null and calling remove() must both delete the key. The reopen shows that neither key
// was written to the file.
TEST_F(UserDefaultsTest, NullRemovesTheKeyAlsoOnDisk) {
    UserDefaults store;
    store.open(directory.path());
    store.set("EncryptionAlgorithm", "a^:^b^:^c");
    store.set("EncryptionAlgorithm", nullptr);
    store.set("apnsToken", "t");
    store.remove("apnsToken");
    EXPECT_FALSE(store.has("EncryptionAlgorithm"));
    EXPECT_TRUE(store.object("EncryptionAlgorithm").is_null());
    store.synchronize();

    UserDefaults reopened;
    reopened.open(directory.path());
    EXPECT_FALSE(reopened.has("EncryptionAlgorithm"));
    EXPECT_FALSE(reopened.has("apnsToken"));
}

TEST_F(UserDefaultsTest, StringReadsTheValueAsText) {
    UserDefaults store;
    store.open(directory.path());
    struct Case {
        Json value;
        std::string text;
    };
    // Integers are read without a decimal point, booleans as "1" and "0", and an empty string
    // stays empty.
    const Case cases[] = {
        {"text", "text"}, {12, "12"}, {-3, "-3"}, {1.5, "1.5"}, {true, "1"}, {false, "0"}, {"", ""},
    };
    for (const auto& c : cases) {
        store.set("key", c.value);
        EXPECT_EQ(store.string("key"), c.text) << c.value.dump();
    }
    // A missing key reads as an empty string rather than as an error.
    EXPECT_EQ(store.string("missing"), "");
}

TEST_F(UserDefaultsTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A truncated object, an array, a bare string and invalid UTF-8 bytes. None of them yields an
    // object, so each must be treated as corrupt.
    for (std::string broken : {"{\"userid\": \"10", "[1,2]", "\"just text\"", "\xff\xfe"}) {
        // A fresh directory for each case keeps the kept-aside files of different cases from
        // colliding.
        TempDirectory fresh;
        auto file = fresh.path() / "defaults.json";
        writeFile(file, broken);
        UserDefaults store;
        ASSERT_TRUE(store.open(fresh.path()));
        EXPECT_FALSE(store.has("userid"));

        auto aside = file;
        // The clock is never advanced here, so the suffix is kStart as a whole number.
        aside += ".corrupt-" + std::to_string(static_cast<long long>(kStart));
        EXPECT_EQ(fileText(aside), broken) << "the broken file is kept for inspection";
        EXPECT_NE(logged.find("corrupt"), std::string::npos);

        store.set("userid", "7");
        ASSERT_TRUE(store.synchronize());
        // After the reset the file holds only what was set since, with nothing carried over from
        // the broken text.
        EXPECT_EQ(kit::parseJson(fileText(file)), Json({{"userid", "7"}}));
    }
}

// Opening a FIFO for reading blocks until a writer appears, so a store that opened these paths as
// files would hang. endsInTime turns such a hang into a failure.
TEST_F(UserDefaultsTest, NonFileAtTheStorePathIsKeptAsideUnreadWithoutWaiting) {
    enum class Kind { Fifo, LinkToFifo, Directory };
    for (Kind kind : {Kind::Fifo, Kind::LinkToFifo, Kind::Directory}) {
        TempDirectory fresh;
        auto file = fresh.path() / "defaults.json";
        auto fifo = fresh.path() / "pipe";
        // The FIFO is made first under another name, and each kind then puts it, or a link to it,
        // or a directory, at the store path.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        if (kind == Kind::Fifo) std::filesystem::rename(fifo, file);
        if (kind == Kind::LinkToFifo) std::filesystem::create_symlink(fifo, file);
        if (kind == Kind::Directory) std::filesystem::create_directory(file);
        // A FIFO at the temporary path must not hold up the write either.
        ASSERT_EQ(::mkfifo((fresh.path() / "defaults.json.tmp").c_str(), 0600), 0);

        // The store runs in the forked child, and its files land in the same directory, so the
        // parent checks them afterwards. A successful synchronize also shows that the FIFO at the
        // temporary path was not waited on.
        EXPECT_TRUE(endsInTime([&] {
            UserDefaults store;
            bool opened = store.open(fresh.path());
            store.set("userid", "7");
            return opened && store.synchronize();
        })) << "the store waited on a non-file or failed: "
            << static_cast<int>(kind);
        auto aside = file;
        aside += ".corrupt-" + std::to_string(static_cast<long long>(kStart));
        // symlink_status looks at the kept-aside entry itself, so a moved link counts even though
        // its target is a FIFO.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << static_cast<int>(kind);
        // After the write a regular file stands at the store path, not the link or the directory.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(kit::parseJson(fileText(file)), Json({{"userid", "7"}}));
    }
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedAndTheStoredFileIsKept) {
    UserDefaults store;
    store.open(directory.path());
    store.set("userid", "1");
    ASSERT_TRUE(store.synchronize());
    // The stored file's text after the first successful write, to compare against once a write has
    // failed.
    std::string before = fileText(store.filePath());

    // The temporary file cannot be created where a directory stands (as with a full disk).
    std::filesystem::create_directory(directory.path() / "defaults.json.tmp");
    store.set("userid", "2");
    // The failed write is reported by the return value and, as the next lines expect, in the log
    // with the file's name.
    EXPECT_FALSE(store.synchronize());
    EXPECT_NE(logged.find("defaults.json"), std::string::npos);
    // The store is expected to write the temporary file first, so a failure there leaves the
    // stored file as it was.
    EXPECT_EQ(fileText(store.filePath()), before);
    EXPECT_EQ(store.string("userid"), "2") << "the value stays in memory for a later flush";
}

// Three writes fail in one run, the background flush among them, yet only one notice may be
// counted. After a success, the next failure starts a new run and is told again.
TEST_F(UserDefaultsTest, AStoreThatCannotWriteTellsOnceAndWritesEverythingWhenItCanAgain) {
    int told = 0;
    // The observation object is kept for the whole test so that the observer stays registered.
    auto observation = kit::NotificationCenter::defaultCenter().observe(UserDefaults::didFailToWriteNotification,
                                                                        [&told](const Json&) { ++told; });
    const Json line = {{"p_id", "3"}, {"shopNum", "10"}};
    UserDefaults store;
    store.open(directory.path());
    store.set("userid", "1");
    ASSERT_TRUE(store.synchronize());
    const std::string before = fileText(store.filePath());

    FullDisk disk(directory.path());
    store.set("shopCartMArr", Json::array({line}));
    EXPECT_FALSE(store.synchronize());
    // Every later write fails too, the store's own thread's as well, and is not told again.
    store.set("noticeIfoNum", 3);
    // Advancing the clock by kFlushDelay hands the pending change to the store's thread, and
    // waitForBackgroundWrite waits until that thread has tried to write.
    kit::Clock::advance(UserDefaults::kFlushDelay);
    store.waitForBackgroundWrite();
    EXPECT_FALSE(store.synchronize());
    // The notices are counted only after the main run loop is drained, as they are expected to
    // arrive through it.
    kit::RunLoop::main().drain();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(fileText(store.filePath()), before);

    // Once space is freed, one synchronize writes every value set during the failures, as the
    // comparison below shows.
    disk.free();
    store.set("netWorkStatus", "wifi");
    ASSERT_TRUE(store.synchronize());
    EXPECT_EQ(
        kit::parseJson(fileText(store.filePath())),
        Json({{"userid", "1"}, {"shopCartMArr", Json::array({line})}, {"noticeIfoNum", 3}, {"netWorkStatus", "wifi"}}));

    // A failure after a write went through is told again, also when the store's thread meets it.
    FullDisk fullAgain(directory.path());
    store.set("noticeIfoNum", 4);
    kit::Clock::advance(UserDefaults::kFlushDelay);
    store.waitForBackgroundWrite();
    kit::RunLoop::main().drain();
    EXPECT_EQ(told, 2);
}

// With the disk full, the first failure is told. Each synchronize called with
// FailureTelling::always is told as well, and the last plain one falls inside the same run and is
// not. That gives 1 + 2 = 3.
TEST_F(UserDefaultsTest, AChangeTheUserMadeIsToldAtEveryFailedWrite) {
    int told = 0;
    auto observation = kit::NotificationCenter::defaultCenter().observe(UserDefaults::didFailToWriteNotification,
                                                                        [&told](const Json&) { ++told; });
    UserDefaults store;
    store.open(directory.path());
    FullDisk disk(directory.path());
    store.set("netWorkStatus", "wifi");
    EXPECT_FALSE(store.synchronize());
    for (int change = 0; change < 2; ++change) {
        store.set("nickName", "幸运星" + std::to_string(change));
        EXPECT_FALSE(store.synchronize(UserDefaults::FailureTelling::always));
    }
    EXPECT_FALSE(store.synchronize());
    kit::RunLoop::main().drain();
    EXPECT_EQ(told, 3) << "the first of the run, then each change the user made";
}

TEST_F(UserDefaultsTest, WritesReachTheDiskShortlyAfterwardsAndAtTheEnd) {
    auto file = directory.path() / "defaults.json";
    {
        UserDefaults store;
        store.open(directory.path());
        store.set("noticeIfoNum", 3);
        // set() writes nothing at once; the file appears only after the flush delay.
        EXPECT_FALSE(std::filesystem::exists(file));
        kit::Clock::advance(UserDefaults::kFlushDelay);
        store.waitForBackgroundWrite();  // written off the main thread
        EXPECT_EQ(kit::parseJson(fileText(file)), Json({{"noticeIfoNum", 3}}));

        store.set("noticeIfoNum", 4);
    }  // destroyed before its flush timer fired
    EXPECT_EQ(kit::parseJson(fileText(file)), Json({{"noticeIfoNum", 4}}));
}

// Each round leaves the older value with the store's thread and then synchronizes a newer one.
// After waiting, the file must hold the newer value, so a background write that finishes late must
// not replace it. Twenty rounds give the race many chances to show.
TEST_F(UserDefaultsTest, ABackgroundFlushNeverOverwritesANewerSynchronize) {
    auto file = directory.path() / "defaults.json";
    UserDefaults store;
    store.open(directory.path());
    for (int round = 1; round <= 20; ++round) {
        store.set("round", round);
        kit::Clock::advance(UserDefaults::kFlushDelay);  // hands this round to the store's thread
        store.set("round", round * 100);
        ASSERT_TRUE(store.synchronize());
        store.waitForBackgroundWrite();
        ASSERT_EQ(kit::parseJson(fileText(file)), Json({{"round", round * 100}})) << "round " << round;
    }
}

// Without open() there is no file path. Values still work in memory, but synchronize() has nowhere
// to write and returns false.
TEST_F(UserDefaultsTest, StoreWithoutADirectoryKeepsValuesInMemoryOnly) {
    UserDefaults store;
    store.set("userid", "5");
    EXPECT_EQ(store.string("userid"), "5");
    EXPECT_FALSE(store.synchronize());
}
