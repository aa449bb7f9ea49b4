/*
 * Runs a two-state cycle. beginRefreshing shows the refreshing text, widens the parent scroll
 * view's inset at the control's edge, then calls the action. endRefreshing shows the idle text
 * again, takes the room back and clamps the offset into range. The scroll view is found by casting
 * the superview, so outside one only the text and the action take effect.
 */
#include "kit/ui/RefreshControl.h"

#include <algorithm>

#include "kit/ui/ScrollView.h"

namespace kit {

// A top control starts just above content y 0 and a bottom one at y 0; its width is 0 until its
// owner gives it a frame.
RefreshControl::RefreshControl(const Settings& settings, std::function<void()> action)
    : View({0, settings.edge == Edge::Top ? -settings.height : 0, 0, settings.height}),
      settings_(settings),
      action_(std::move(action)),
      label_(Label::create({0, 0, 0, settings.height}, std::string(settings.idleText))) {
    label_->setFont(Font::system(14));
    label_->setTextColor(Color::rgb(90, 90, 90));
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(label_);
}

std::shared_ptr<RefreshControl> RefreshControl::create(const Settings& settings, std::function<void()> action) {
    return std::make_shared<RefreshControl>(settings, std::move(action));
}

std::shared_ptr<ScrollView> RefreshControl::scrollView() const {
    return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshControl::layoutSubviews() {
    label_->setFrame({0, 0, frame().width, frame().height});
    // Puts the state's text back whenever the label has none.
    if (label_->text().empty()) showState();
}

std::string RefreshControl::textFor(State state) const {
    return std::string(state == State::Refreshing ? settings_.refreshingText : settings_.idleText);
}

void RefreshControl::showState() { label_->setText(textFor(state_)); }

void RefreshControl::reserveRoom(ScrollView& scrollView, double sign) {
    EdgeInsets inset = scrollView.contentInset();
    (settings_.edge == Edge::Top ? inset.top : inset.bottom) += sign * settings_.height;
    scrollView.setContentInset(inset);
    // A header refreshing comes into view: the content moves down below it.
    if (settings_.edge == Edge::Top && sign > 0)
        scrollView.setContentOffset({scrollView.contentOffset().x, -inset.top});
}

void RefreshControl::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    state_ = State::Refreshing;
    showState();
    // Keeps this control alive while the action runs, since the action may detach it.
    auto keep = shared_from_this();
    if (auto scroll = scrollView()) reserveRoom(*scroll, +1);
    if (action_) {
        // Calls a copy, so the action may replace itself through setAction while it runs.
        auto action = action_;
        action();
    }
}

void RefreshControl::endRefreshing() {
    if (state_ != State::Refreshing) return;
    state_ = State::Idle;
    showState();
    if (auto scroll = scrollView()) {
        reserveRoom(*scroll, -1);
        Point offset = scroll->contentOffset();
        Point min = scroll->minContentOffset(), max = scroll->maxContentOffset();
        // With the room gone the old offset can lie past the new limits, for example -54 when the
        // minimum is now 0, so it is clamped.
        scroll->setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)});
    }
}

}  // namespace kit
