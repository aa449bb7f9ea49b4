#pragma once

// Delays between retries of a fetch that must eventually succeed: 1 s, doubling up to 60 s,
// back to 1 s after a success, so an offline client does not spin.
class RetryBackoff {
public:
    static constexpr double firstDelay = 1;
    static constexpr double longestDelay = 60;

    // The delay before the next retry; each call doubles the one after it.
    double nextDelay();
    void reset();

private:
    double delay_ = firstDelay;
};
