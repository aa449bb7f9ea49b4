#include "kit/foundation/UserDefaults.h"

#include <fstream>
#include <sstream>

#include "kit/foundation/AtomicFile.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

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
    std::string error;
    if (!writeFileAtomically(file_, text, &error)) {
        log("UserDefaults: {}", error);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace kit
