#include "kit/ui/CountdownLabel.h"

#include <cmath>

#include <fmt/format.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

CountdownLabel::CountdownLabel(Rect frame) : Label(frame) {}

std::shared_ptr<CountdownLabel> CountdownLabel::create(Rect frame) { return std::make_shared<CountdownLabel>(frame); }

std::string CountdownLabel::format(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    // Hundredths are cut, not rounded, so the text never shows more than is left; the small
    // allowance keeps 3725.5 from reading as 3725.49.
    auto hundredths = static_cast<long long>(std::floor(seconds * 100 + 1e-6));
    long long minutes = hundredths / 6000;
    long long secs = (hundredths / 100) % 60;
    long long rest = hundredths % 100;
    return fmt::format("{:02}:{:02} {:02}", minutes, secs, rest);
}

double CountdownLabel::remaining() const {
    if (!counting_) return 0;
    return std::max(0.0, endTime_ - Clock::now());
}

void CountdownLabel::start(double endTime, std::function<void()> onEnd) {
    endTime_ = endTime;
    onEnd_ = std::move(onEnd);
    counting_ = true;
    setText(format(remaining()));
    std::weak_ptr<View> weak = weak_from_this();
    endTimer_ = RunLoop::main().after(std::max(0.0, endTime_ - Clock::now()), [weak] {
        if (auto self = std::static_pointer_cast<CountdownLabel>(weak.lock())) self->finish();
    });
    updateTicking();
}

void CountdownLabel::startWithSeconds(double seconds, std::function<void()> onEnd) {
    start(Clock::now() + seconds, std::move(onEnd));
}

void CountdownLabel::reset() {
    counting_ = false;
    onEnd_ = nullptr;
    endTimer_.reset();
    ticker_.reset();
}

void CountdownLabel::finish() {
    if (!counting_) return;
    counting_ = false;
    ticker_.reset();
    endTimer_.reset();
    setText(format(0));
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

void CountdownLabel::tick() {
    if (counting_) setText(format(remaining()));
}

void CountdownLabel::updateTicking() {
    if (!counting_ || !window()) {
        ticker_.reset();
        return;
    }
    if (ticker_.isActive()) return;
    std::weak_ptr<View> weak = weak_from_this();
    ticker_ = RunLoop::main().every(tickInterval, [weak] {
        if (auto self = std::static_pointer_cast<CountdownLabel>(weak.lock())) self->tick();
    });
}

void CountdownLabel::didMoveToWindow() {
    if (counting_) setText(format(remaining()));
    updateTicking();
}

}  // namespace kit
