#include "net/ReachabilityMonitor.h"

#include "net/TYDeviceInfoCenter.h"

#include "kit/foundation/RunLoop.h"

void ReachabilityMonitor::start(std::function<void(Status)> handler) {
    handler_ = std::move(handler);
    reported_ = false;
    // The timers belong to this monitor and die with it, so `this` never outlives them.
    firstCheck_ = kit::RunLoop::main().after(0, [this] { check(); });
    poll_ = kit::RunLoop::main().every(pollInterval, [this] { check(); });
}

void ReachabilityMonitor::stop() {
    firstCheck_.reset();
    poll_.reset();
    handler_ = nullptr;
}

void ReachabilityMonitor::check() {
    Status status = TYDeviceInfoCenter::sharedDeviceInfo().facts().reachability();
    if (reported_ && status == last_) return;
    reported_ = true;
    last_ = status;
    if (handler_) handler_(status);
}
