/*
 * Counts out retry delays: each call returns the current delay and doubles the next one, up to the
 * ceiling.
 */
#include "app/RetryBackoff.h"

#include <algorithm>

double RetryBackoff::nextDelay() {
    double current = delay_;
    delay_ = std::min(delay_ * 2, longestDelay);
    return current;
}

void RetryBackoff::reset() { delay_ = firstDelay; }
