/*
 * Keeps the defaults store as a JSON object in memory under a recursive mutex and persists it to a
 * file in the data directory. Each change marks the store dirty and arms one half-second timer on
 * the main run loop, which hands a numbered snapshot to a writer thread; synchronize() writes on
 * the calling thread and hands only the flush to disk to that thread. Every disk write passes
 * through write(), which skips snapshots older than the newest written.
 */
#include "kit/foundation/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kit/foundation/AtomicFile.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

struct StoreFile {
    bool missing = false;
    bool unreadable = false;
    bool regular = true;
    std::string text;
};

// Reads the store file without ever waiting: a FIFO, device or socket at its path (or a link to
// one) is reported as not regular rather than opened for a read that may block for good.
StoreFile readStoreFile(const std::filesystem::path& file) {
    StoreFile result;
    struct stat info {};
    // lstat does not follow a link, so a link at the path reaches the not-regular case below.
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT)
            result.missing = true;
        else
            result.unreadable = true;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.regular = false;
        return result;
    }
    // O_NOFOLLOW and O_NONBLOCK cover a path changed since the lstat: a link fails with ELOOP, and
    // opening a FIFO swapped in does not block.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // A link put in its place since the first look is not regular; anything else is unreadable.
        if (errno == ELOOP)
            result.regular = false;
        else
            result.unreadable = true;
        return result;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.regular = false;
        ::close(fd);
        return result;
    }
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read error keeps the text read so far but marks the result unreadable, which open()
        // treats as a failure.
        if (n < 0) result.unreadable = true;
        if (n <= 0) break;
        result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return result;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    RunLoop::main();  // made first, so that it outlives the store's thread, which posts to it
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::~UserDefaults() {
    {
        // Set under writerMutex_; the writer still finishes any write or flush in its slots and
        // returns only once both are empty.
        std::lock_guard lock(writerMutex_);
        stopping_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
    // Whatever changed since the last snapshot is written here, on the destroying thread, with its
    // flush.
    if (dirty_ && !file_.empty()) {
        auto [number, text] = snapshot();
        write(file_, number, text);
    }
}

bool UserDefaults::open(const std::filesystem::path& dataDirectory) {
    std::lock_guard lock(mutex_);
    {
        // Started with the store, not at its first write: a thread started while a library is
        // being loaded waits for the loader.
        std::lock_guard writerLock(writerMutex_);
        startWriter();
    }
    // Drops a flush armed before the reopen; the new store starts clean with dirty_ false.
    flushTimer_.reset();
    file_ = dataDirectory / "defaults.json";
    values_ = Json::object();
    dirty_ = false;

    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    auto contents = readStoreFile(file_);
    if (contents.missing) return true;
    if (contents.unreadable) {
        log("UserDefaults: cannot read {}", file_.string());
        return false;
    }
    if (!contents.regular) return keepAside("is not a regular file");
    auto parsed = parseJson(contents.text);
    if (parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
        return true;
    }
    return keepAside("was corrupt");
}

bool UserDefaults::keepAside(std::string_view why) {
    auto aside = file_;
    // The suffix is Clock::now() cut to whole seconds, e.g. 1234.9 gives ".corrupt-1234".
    aside += ".corrupt-" + std::to_string(static_cast<long long>(Clock::now()));
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log("UserDefaults: {} {} and could not be moved aside: {}", file_.string(), why, error.message());
        return false;
    }
    log("UserDefaults: {} {}; kept as {}, starting empty", file_.string(), why, aside.string());
    return true;
}

std::filesystem::path UserDefaults::filePath() const {
    std::lock_guard lock(mutex_);
    return file_;
}

Json UserDefaults::object(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    return found == values_.end() ? Json() : *found;
}

std::string UserDefaults::string(std::string_view key) const {
    Json value = object(key);
    return value.is_null() ? std::string() : textOf(value);
}

bool UserDefaults::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void UserDefaults::set(std::string_view key, Json value) {
    if (value.is_null() || value.is_discarded()) {
        remove(key);
        return;
    }
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    scheduleFlush();
}

void UserDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    scheduleFlush();
}

void UserDefaults::scheduleFlush() {
    dirty_ = true;
    // Changes within kFlushDelay share one timer and so one background write; with no file opened
    // the change stays dirty in memory only.
    if (file_.empty() || flushTimer_.isActive()) return;
    flushTimer_ = RunLoop::main().after(kFlushDelay, [this] { flushInBackground(); });
}

std::pair<uint64_t, std::string> UserDefaults::snapshot() {
    dirty_ = false;
    // Numbers rise with every snapshot; the dump indents with one tab and replaces invalid UTF-8
    // instead of throwing.
    return {++snapshots_, values_.dump(1, '\t', false, Json::error_handler_t::replace)};
}

bool UserDefaults::write(const std::filesystem::path& file, uint64_t number, const std::string& text, bool flush,
                         FailureTelling telling) {
    std::lock_guard lock(writeMutex_);
    // e.g. after synchronize() wrote snapshot 7, a background snapshot 6 arriving here is skipped
    // and counts as written.
    if (number <= written_) return true;  // a newer state is on disk already
    std::string error;
    const bool written = writeFileAtomically(file, text, &error, flush);
    if (written)
        written_ = number;
    else
        log("UserDefaults: {}", error);
    // Posted through the main loop so observers run on the main thread; failing_ limits it to the
    // first failure after a success unless the caller asks for every one.
    if (!written && (!failing_ || telling == FailureTelling::always))
        RunLoop::main().post([] { NotificationCenter::defaultCenter().post(didFailToWriteNotification); });
    failing_ = !written;
    return written;
}

bool UserDefaults::synchronize(FailureTelling telling) {
    std::lock_guard lock(mutex_);
    flushTimer_.reset();
    if (file_.empty()) return false;
    auto [number, text] = snapshot();
    if (write(file_, number, text, false, telling)) {
        flushToDiskInBackground(file_);
        return true;
    }
    // The snapshot cleared dirty_; setting it again makes the next flush retry the whole store.
    dirty_ = true;
    return false;
}

void UserDefaults::startWriter() {
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
}

void UserDefaults::flushToDiskInBackground(const std::filesystem::path& file) {
    {
        std::lock_guard writerLock(writerMutex_);
        unflushed_ = file;
        startWriter();
    }
    writerWake_.notify_all();
}

void UserDefaults::flushInBackground() {
    std::lock_guard lock(mutex_);
    // Runs on the main loop from the flush timer; the snapshot is taken under mutex_, so it is one
    // consistent state.
    if (file_.empty() || !dirty_) return;
    auto [number, text] = snapshot();
    {
        std::lock_guard writerLock(writerMutex_);
        pending_.emplace(file_, number, std::move(text));  // replaces an older one not yet written
        startWriter();
    }
    writerWake_.notify_all();
}

void UserDefaults::writerLoop() {
    std::unique_lock lock(writerMutex_);
    while (true) {
        writerWake_.wait(lock, [this] { return pending_ || unflushed_ || stopping_; });
        if (unflushed_) {
            auto file = std::move(*unflushed_);
            unflushed_.reset();
            writing_ = true;
            // writerMutex_ is let go during disk work so callers can fill the slots meanwhile;
            // writing_ keeps waitForBackgroundWrite waiting until the work is done.
            lock.unlock();
            flushToDisk(file);
            lock.lock();
            writing_ = false;
            writerWake_.notify_all();
            continue;
        }
        if (!pending_) return;
        auto [file, number, text] = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        bool written = write(file, number, text);
        lock.lock();
        writing_ = false;
        writerWake_.notify_all();
        if (!written) {
            // Kept for the next flush or synchronize().
            lock.unlock();
            {
                std::lock_guard storeLock(mutex_);
                // Only if the store still uses that file; a store reopened elsewhere is not marked
                // dirty.
                if (file == file_) dirty_ = true;
            }
            lock.lock();
        }
    }
}

void UserDefaults::waitForBackgroundWrite() {
    std::unique_lock lock(writerMutex_);
    // Wakes on the notify after each write or flush; both slots empty and nothing in hand means
    // the writer is idle.
    writerWake_.wait(lock, [this] { return !pending_ && !unflushed_ && !writing_; });
}

}  // namespace kit
