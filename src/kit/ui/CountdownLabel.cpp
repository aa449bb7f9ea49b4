#include "kit/ui/CountdownLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"

namespace kit {

struct CountdownLabel::TickGroup {
    std::vector<std::weak_ptr<CountdownLabel>> labels;
    TimerHandle timer;

    // Forgets `leaving` (when given) and the labels that are gone, and stops the timer once none
    // is left.
    void drop(const CountdownLabel* leaving = nullptr) {
        std::erase_if(labels, [leaving](const auto& weak) {
            const auto label = weak.lock();
            return !label || label.get() == leaving;
        });
        if (labels.empty()) timer.reset();
    }
};

const std::shared_ptr<CountdownLabel::TickGroup>& CountdownLabel::sharedTickGroup() {
    static const auto group = std::make_shared<TickGroup>();
    return group;
}

CountdownLabel::CountdownLabel(Rect frame) : Label(frame), tickGroup_(sharedTickGroup()) {}

// A label dropped with its window never leaves it: the shared timer stops with the last label
// rather than running on for nobody.
CountdownLabel::~CountdownLabel() {
    if (ticking_) tickGroup_->drop();
}

std::shared_ptr<CountdownLabel> CountdownLabel::create(Rect frame) { return std::make_shared<CountdownLabel>(frame); }

std::string CountdownLabel::format(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, longestCountdown);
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
    const double now = Clock::now();
    endTime_ = std::isnan(endTime) ? now : std::min(endTime, now + longestCountdown);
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
    updateTicking();
}

void CountdownLabel::finish() {
    if (!counting_) return;
    counting_ = false;
    updateTicking();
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
    bool shouldTick = counting_ && window();
    if (shouldTick == ticking_) return;
    ticking_ = shouldTick;
    if (ticking_) {
        tickGroup_->labels.push_back(std::static_pointer_cast<CountdownLabel>(shared_from_this()));
        if (!tickGroup_->timer.isActive()) tickGroup_->timer = RunLoop::main().every(tickInterval, tickAll);
        return;
    }
    tickGroup_->drop(this);
}

void CountdownLabel::tickAll() {
    const auto& group = sharedTickGroup();
    // A copy: a label's text change may start or stop others.
    auto labels = group->labels;
    for (auto& weak : labels)
        if (auto label = weak.lock(); label && label->ticking_) label->tick();
    group->drop();
}

void CountdownLabel::didMoveToWindow() {
    if (counting_) setText(format(remaining()));
    updateTicking();
}

}  // namespace kit
