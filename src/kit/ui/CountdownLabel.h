#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/foundation/TimerHandle.h"
#include "kit/ui/Label.h"

namespace kit {

// A label that counts down to an absolute time and shows what is left as "mm:ss SS" (minutes,
// seconds, hundredths; minutes keep counting past an hour). At the end it shows "00:00 00",
// stays so (it does not start over) and runs its end action once.
//
// The end action fires from a run-loop timer at the end time, whether the label is on screen
// or not; the text ticks only while the label is in a window, every label on one shared timer,
// and a label repaints only when its text changed. Nothing fires once the label is gone or reset.
class CountdownLabel : public Label {
public:
    static constexpr double tickInterval = 0.03;
    // An end further away than this (a server's 20-digit time, say) counts as this far away, so
    // that no conversion of the time left can overflow.
    static constexpr double longestCountdown = 100 * 24 * 3600.0;

    explicit CountdownLabel(Rect frame = {});
    ~CountdownLabel() override;
    static std::shared_ptr<CountdownLabel> create(Rect frame = {});

    std::string_view kind() const override { return "CountdownLabel"; }

    // Counts down to `endTime` (Unix seconds on Clock). Replaces any countdown in progress.
    void start(double endTime, std::function<void()> onEnd = {});
    // Counts down `seconds` from now.
    void startWithSeconds(double seconds, std::function<void()> onEnd = {});
    // Stops without running the end action; the text stays as it is.
    void reset();
    bool isCounting() const { return counting_; }
    // Seconds left (0 when not counting or over).
    double remaining() const;

    // "mm:ss SS" of a number of seconds (negative or NaN counts as 0, more than longestCountdown
    // as longestCountdown).
    static std::string format(double seconds);

protected:
    void didMoveToWindow() override;

private:
    // The labels on the shared timer, and the timer while any is there. Every label holds it, so
    // that it outlives the last of them, also when labels go as the program ends.
    struct TickGroup;
    static const std::shared_ptr<TickGroup>& sharedTickGroup();

    void tick();
    void finish();
    void updateTicking();
    // The shared timer ticks every label that joined it while it counts in a window.
    static void tickAll();

    std::shared_ptr<TickGroup> tickGroup_;
    double endTime_ = 0;
    bool counting_ = false;
    std::function<void()> onEnd_;
    bool ticking_ = false;
    TimerHandle endTimer_;
};

}  // namespace kit
