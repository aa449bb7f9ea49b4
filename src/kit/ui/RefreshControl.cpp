#include "kit/ui/RefreshControl.h"

#include <algorithm>

#include "kit/ui/ScrollView.h"

namespace kit {

RefreshControl::RefreshControl(Rect frame, std::function<void()> action)
    : View(frame), action_(std::move(action)), label_(Label::create({0, 0, frame.width, frame.height})) {
    label_->setFont(Font::system(14));
    label_->setTextColor(Color::rgb(90, 90, 90));
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(label_);
}

std::shared_ptr<ScrollView> RefreshControl::scrollView() const {
    return std::dynamic_pointer_cast<ScrollView>(superview());
}

void RefreshControl::layoutSubviews() {
    label_->setFrame({0, 0, frame().width, frame().height});
    if (label_->text().empty()) showState();
}

void RefreshControl::showState() { label_->setText(textFor(state_)); }

void RefreshControl::beginRefreshing() {
    if (state_ == State::Refreshing) return;
    state_ = State::Refreshing;
    showState();
    auto keep = shared_from_this();
    if (auto scroll = scrollView()) reserveRoom(*scroll, +1);
    if (action_) {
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
        scroll->setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)});
    }
}

}  // namespace kit
