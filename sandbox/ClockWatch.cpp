/*
 * Watches nest per thread: each construction pushes onto a thread-local chain, and each
 * destruction pops it.
 */
#include "sandbox/ClockWatch.h"

#include <algorithm>

namespace sandbox {

namespace {

thread_local ClockWatch* current = nullptr;

}  // namespace

ClockWatch::ClockWatch() : outer_(current) { current = this; }

ClockWatch::~ClockWatch() {
    current = outer_;
    // An inner answer's expiry also bounds the outer one's.
    if (outer_) outer_->changesAt_ = std::min(outer_->changesAt_, changesAt_);
}

void ClockWatch::noteChangeAt(std::int64_t milliseconds) {
    if (current) current->changesAt_ = std::min(current->changesAt_, milliseconds);
}

}  // namespace sandbox
