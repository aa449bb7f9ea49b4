#pragma once

#include <functional>

namespace kit {

// One entry of the run loop's timer queue, shared between the queue and its TimerHandle.
struct ScheduledTimer {
    std::function<void()> action;
    double interval = 0;  // 0 for a one-shot timer
    bool cancelled = false;

    // Drops the action at once so that whatever it captured is released with the handle.
    void cancel() {
        cancelled = true;
        action = nullptr;
    }
};

}  // namespace kit
