#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>

#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"

namespace kit {

// The persistent key/value store of JSON values ("defaults.json" in the data directory).
// Writes land in memory at once and reach the file atomically on synchronize(), so that a crash of
// the program after it loses nothing; the flush of that file to the disk is left to a thread of the
// store's own, so that the disk never holds up the main thread. Shortly after a write the store is
// also written by that thread; and it is written when the store is destroyed at exit, once the
// thread's work is done. A write never replaces the file with an older state than one already
// written. A write that fails (a full disk) leaves the file as it was and keeps everything in
// memory for the next write, which writes it all.
class UserDefaults {
public:
    static constexpr double kFlushDelay = 0.5;
    // Posted on the main thread (object null) when a write fails and the one before it did not:
    // once for a run of failures (and at every failure of a synchronize() that asks for it).
    static constexpr const char* didFailToWriteNotification = "UserDefaultsDidFailToWrite";
    // Which failures of a synchronize() are posted.
    enum class FailureTelling {
        onceForARun,  // only the first of a run, as for the store's own writes
        always,       // every one: a change the user just made, who must hear that it was not kept
    };

    UserDefaults() = default;
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static UserDefaults& standard();

    // Loads the store of `dataDirectory`, replacing what is in memory. A file that is not a JSON
    // object, and anything at the path that is not a regular file (a FIFO, a link, a folder), is
    // moved aside ("defaults.json.corrupt-<unix time>") unread and the store starts empty.
    // Answers false when an existing file could not be read or kept aside.
    bool open(const std::filesystem::path& dataDirectory);
    std::filesystem::path filePath() const;

    // Null when the key is missing.
    Json object(std::string_view key) const;
    // The value as text: a number reads as its decimal text; missing or null reads as "".
    std::string string(std::string_view key) const;
    bool has(std::string_view key) const;
    // A null value removes the key.
    void set(std::string_view key, Json value);
    void remove(std::string_view key);

    // Writes the store to its file (temporary file, rename) and has the store's thread flush it
    // to disk. Answers false, logging why, when nothing could be written; the previous file stays
    // as it was. With no directory opened there is nowhere to write and the answer is false.
    bool synchronize(FailureTelling telling = FailureTelling::onceForARun);
    // Waits until the write or flush the store's own thread has in hand (if any) is on disk.
    void waitForBackgroundWrite();

private:
    void scheduleFlush();
    // The state to write, numbered so that an older one never overwrites a newer one.
    std::pair<uint64_t, std::string> snapshot();
    // `flush` false leaves the flush to disk to the caller.
    bool write(const std::filesystem::path& file, uint64_t number, const std::string& text, bool flush = true,
               FailureTelling telling = FailureTelling::onceForARun);
    void flushInBackground();
    // Has the store's thread flush `file`, written without flushing, to disk.
    void flushToDiskInBackground(const std::filesystem::path& file);
    void startWriter();
    void writerLoop();
    // Renames the store file aside, logging `why`; false when it could not be moved.
    bool keepAside(std::string_view why);

    mutable std::recursive_mutex mutex_;
    std::filesystem::path file_;
    Json values_ = Json::object();
    bool dirty_ = false;
    TimerHandle flushTimer_;
    uint64_t snapshots_ = 0;

    // Disk writes, one at a time: the newest number written, and whether the last write failed.
    std::mutex writeMutex_;
    uint64_t written_ = 0;
    bool failing_ = false;

    // The store's own writer thread and the one write it has in hand.
    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::optional<std::tuple<std::filesystem::path, uint64_t, std::string>> pending_;
    std::optional<std::filesystem::path> unflushed_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace kit
