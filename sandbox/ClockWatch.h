#pragma once

#include <cstdint>
#include <limits>

namespace sandbox {

// Until when the answer being built on this thread stays true as time passes. While a watch is
// alive, the state reports each clock reading to it: a plain reading of the time makes the
// answer good for this instant only, asking whether a period is announced yet makes it good
// until that period's announcement. Outside a watch nothing is recorded.
class ClockWatch {
public:
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    ClockWatch();
    ~ClockWatch();
    ClockWatch(const ClockWatch&) = delete;
    ClockWatch& operator=(const ClockWatch&) = delete;

    // The first moment (Unix milliseconds) at which the answer may read differently.
    std::int64_t changesAt() const { return changesAt_; }

    // Called by the state: what it answered changes at `milliseconds`.
    static void noteChangeAt(std::int64_t milliseconds);

private:
    std::int64_t changesAt_ = kForever;
    ClockWatch* outer_;
};

}  // namespace sandbox
