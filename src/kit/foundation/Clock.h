#pragma once

namespace kit {

// The one source of the current time. Real by default; tests switch to a manual clock and move
// it with advance(), which fires the main run loop's due timers in time order.
class Clock {
public:
    // Seconds since the Unix epoch.
    static double now();

    static void useManual(double start);
    static void useReal();
    static bool isManual();

    // Manual clock only (ignored otherwise, and for negative steps): moves time forward by
    // `seconds`, stopping at each due timer of the main run loop to fire it at its own time,
    // and runs the tasks posted meanwhile.
    static void advance(double seconds);

private:
    friend class RunLoop;
    static void setManualTime(double time);
};

}  // namespace kit
