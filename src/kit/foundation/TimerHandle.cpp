/*
 * Cancels the queued timer through a weak pointer when a handle is reset, reassigned or destroyed;
 * once the queue has dropped the timer there is nothing left to cancel.
 */
#include "kit/foundation/TimerHandle.h"

#include "kit/foundation/ScheduledTimer.h"

namespace kit {

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
    if (this != &other) {
        reset();
        timer_ = std::move(other.timer_);
    }
    return *this;
}

TimerHandle::~TimerHandle() { reset(); }

void TimerHandle::reset() {
    if (auto timer = timer_.lock()) timer->cancel();
    timer_.reset();
}

bool TimerHandle::isActive() const {
    auto timer = timer_.lock();
    return timer && !timer->cancelled;
}

}  // namespace kit
