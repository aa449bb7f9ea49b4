#include "kit/foundation/UserDefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable.
void syncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::~UserDefaults() {
    if (dirty_) synchronize();
}

bool UserDefaults::open(const std::filesystem::path& dataDirectory) {
    std::lock_guard lock(mutex_);
    flushTimer_.reset();
    file_ = dataDirectory / "defaults.json";
    values_ = Json::object();
    dirty_ = false;

    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (!std::filesystem::exists(file_, error)) return true;

    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        log("UserDefaults: cannot read {}", file_.string());
        return false;
    }
    std::stringstream contents;
    contents << in.rdbuf();
    auto parsed = parseJson(contents.str());
    if (parsed && parsed->is_object()) {
        values_ = std::move(*parsed);
        return true;
    }
    auto aside = file_;
    aside += ".corrupt-" + std::to_string(static_cast<long long>(Clock::now()));
    std::filesystem::rename(file_, aside, error);
    if (error) {
        log("UserDefaults: {} is corrupt and could not be moved aside: {}", file_.string(), error.message());
        return false;
    }
    log("UserDefaults: {} was corrupt; kept as {}, starting empty", file_.string(), aside.string());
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
    if (file_.empty() || flushTimer_.isActive()) return;
    flushTimer_ = RunLoop::main().after(kFlushDelay, [this] { synchronize(); });
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    flushTimer_.reset();
    if (file_.empty()) return false;

    std::string text = values_.dump(1, '\t', false, Json::error_handler_t::replace);
    auto temporary = file_;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("UserDefaults: cannot write {}: {}", temporary.string(), std::strerror(errno));
        return false;
    }
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), file_.c_str()) != 0) {
        log("UserDefaults: writing {} failed: {}", file_.string(), std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(file_.parent_path());
    dirty_ = false;
    return true;
}

}  // namespace kit
