/*
 * Ends a subscription by running its stored cancel function once.
 */
#include "kit/foundation/Observation.h"

namespace kit {

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        reset();
        cancel_ = std::move(other.cancel_);
        other.cancel_ = nullptr;
    }
    return *this;
}

Observation::~Observation() { reset(); }

void Observation::reset() {
    if (!cancel_) return;
    // Cleared before calling, so a re-entry from cancel finds nothing to run.
    auto cancel = std::move(cancel_);
    cancel_ = nullptr;
    cancel();
}

}  // namespace kit
