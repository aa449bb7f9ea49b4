#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

class ScrollView;

// What the pull-to-refresh header and the load-more footer share: a state, a text that tells
// it, and the action run when refreshing starts. While refreshing, the control stays in view
// by widening the scroll view's inset; endRefreshing gives the room back.
class RefreshControl : public View {
public:
    enum class State { Idle, Refreshing };

    RefreshControl(Rect frame, std::function<void()> action);

    // Starts refreshing (and runs the action) unless already refreshing.
    void beginRefreshing();
    // Ends refreshing; nothing happens when not refreshing.
    void endRefreshing();
    bool isRefreshing() const { return state_ == State::Refreshing; }
    State state() const { return state_; }
    const std::shared_ptr<Label>& stateLabel() const { return label_; }

    void setAction(std::function<void()> action) { action_ = std::move(action); }

protected:
    std::shared_ptr<ScrollView> scrollView() const;
    virtual std::string textFor(State state) const = 0;
    // Adds (or, with a negative sign, removes) this control's room to the scroll view's inset.
    virtual void reserveRoom(ScrollView& scrollView, double sign) = 0;
    void layoutSubviews() override;

private:
    void showState();

    State state_ = State::Idle;
    std::function<void()> action_;
    std::shared_ptr<Label> label_;
};

}  // namespace kit
