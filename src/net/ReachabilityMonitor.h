#pragma once

#include "net/DeviceFacts.h"

#include "kit/foundation/TimerHandle.h"

#include <functional>

// Watches how the machine reaches the network (from the device facts, looked at every few
// seconds on the main loop) and reports the first status and every change after it.
class ReachabilityMonitor {
public:
    using Status = DeviceFacts::Reachability;
    static constexpr double pollInterval = 5;

    // The first status is reported on the main loop right after the call.
    void start(std::function<void(Status)> handler);
    void stop();

private:
    void check();

    std::function<void(Status)> handler_;
    Status last_ = Status::unknown;
    bool reported_ = false;
    kit::TimerHandle firstCheck_;
    kit::TimerHandle poll_;
};
