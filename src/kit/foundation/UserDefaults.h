#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"

namespace kit {

// The persistent key/value store of JSON values ("defaults.json" in the data directory).
// Writes land in memory at once and reach the disk atomically on synchronize(), which also runs
// shortly after a write and when the store is destroyed at exit.
class UserDefaults {
public:
    static constexpr double kFlushDelay = 0.5;

    UserDefaults() = default;
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    static UserDefaults& standard();

    // Loads the store of `dataDirectory`, replacing what is in memory. A file that is not a JSON
    // object is moved aside ("defaults.json.corrupt-<unix time>") and the store starts empty.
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

    // Writes the store to disk (temporary file, fsync, rename). Answers false, logging why, when
    // nothing could be written; the previous file stays as it was. With no directory opened
    // there is nowhere to write and the answer is false.
    bool synchronize();

private:
    void scheduleFlush();

    mutable std::recursive_mutex mutex_;
    std::filesystem::path file_;
    Json values_ = Json::object();
    bool dirty_ = false;
    TimerHandle flushTimer_;
};

}  // namespace kit
