#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

namespace sandbox {

// Answer bodies of reading handlers, each kept with the state version it was built at and the
// moment the clock would change it (see StateLock and ClockWatch). A busy list is then built
// once and served many times, byte for byte what the handler would answer. At most kCapacity
// bodies are kept.
class AnswerCache {
public:
    static constexpr size_t kCapacity = 256;
    using Body = std::shared_ptr<const std::string>;

    // The body kept for `key`, when it was built at `version` and `nowMs` is before its change.
    Body find(const std::string& key, std::uint64_t version, std::int64_t nowMs) const;
    void store(const std::string& key, std::uint64_t version, std::int64_t changesAtMs, Body body);

private:
    struct Entry {
        std::uint64_t version = 0;
        std::int64_t changesAtMs = 0;
        Body body;
    };

    mutable std::shared_mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace sandbox
