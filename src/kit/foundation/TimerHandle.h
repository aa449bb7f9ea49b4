#pragma once

#include <memory>

namespace kit {

struct ScheduledTimer;

// Owns one scheduled timer: resetting or destroying the handle cancels it. Move-only. A timer's
// action may reset its own handle or others; a cancelled timer never fires again.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerHandle&& other) noexcept = default;
    TimerHandle& operator=(TimerHandle&& other) noexcept;
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle();

    void reset();
    // True while the timer is still to fire (a one-shot timer that fired is no longer active).
    bool isActive() const;

private:
    friend class RunLoop;
    explicit TimerHandle(std::weak_ptr<ScheduledTimer> timer) : timer_(std::move(timer)) {}

    std::weak_ptr<ScheduledTimer> timer_;
};

}  // namespace kit
