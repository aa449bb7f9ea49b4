/*
 * Keeps a process-wide choice between the system clock and a manual time held in atomics, so that
 * any thread reads a whole value. advance hands the target time to the main run loop.
 * setManualTime is private and reachable from RunLoop as a friend.
 */
#include "kit/foundation/Clock.h"

#include <atomic>
#include <chrono>

#include "kit/foundation/RunLoop.h"

namespace kit {

namespace {

std::atomic<bool> manual{false};
std::atomic<double> manualTime{0};

}  // namespace

double Clock::now() {
    if (manual.load()) return manualTime.load();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The time is stored before the flag, so a reader that sees manual mode also sees the new start.
void Clock::useManual(double start) {
    manualTime.store(start);
    manual.store(true);
}

void Clock::useReal() { manual.store(false); }

bool Clock::isManual() { return manual.load(); }

void Clock::advance(double seconds) {
    // !(seconds >= 0) rejects NaN as well as negative steps.
    if (!manual.load() || !(seconds >= 0)) return;
    RunLoop::main().advanceManualClockTo(manualTime.load() + seconds);
}

void Clock::setManualTime(double time) { manualTime.store(time); }

}  // namespace kit
