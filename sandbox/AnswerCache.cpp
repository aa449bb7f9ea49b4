#include "sandbox/AnswerCache.h"

#include <mutex>

namespace sandbox {

AnswerCache::Body AnswerCache::find(const std::string& key, std::uint64_t version, std::int64_t nowMs) const {
    std::shared_lock lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end() || found->second.version != version || nowMs >= found->second.changesAtMs)
        return nullptr;
    return found->second.body;
}

void AnswerCache::store(const std::string& key, std::uint64_t version, std::int64_t changesAtMs, Body body) {
    std::unique_lock lock(mutex_);
    // Full: start again; by then most bodies kept belong to older versions anyway.
    if (entries_.size() >= kCapacity && !entries_.contains(key)) entries_.clear();
    entries_[key] = Entry{version, changesAtMs, std::move(body)};
}

}  // namespace sandbox
