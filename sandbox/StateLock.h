#pragma once

#include <atomic>
#include <cstdint>
#include <shared_mutex>

namespace sandbox {

// The shop state's reader-writer lock (use it as a std::shared_mutex). Every exclusive hold may
// change the state, so each one ends by moving `version` on: an answer built under a shared
// hold at version V stays the answer for as long as the version is still V.
class StateLock {
public:
    void lock() { mutex_.lock(); }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() {
        version_.fetch_add(1, std::memory_order_release);
        mutex_.unlock();
    }
    void lock_shared() { mutex_.lock_shared(); }
    bool try_lock_shared() { return mutex_.try_lock_shared(); }
    void unlock_shared() { mutex_.unlock_shared(); }

    std::uint64_t version() const { return version_.load(std::memory_order_acquire); }

private:
    std::shared_mutex mutex_;
    std::atomic<std::uint64_t> version_{0};
};

}  // namespace sandbox
