#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

class ScrollView;

// A pull indicator at one edge of a scroll view: a state, a text that tells it, and the action
// run when refreshing starts. Pulling the content past it, or beginRefreshing(), starts the
// action; the list calls endRefreshing() when its answer has arrived. While refreshing, the
// control stays in view by widening the scroll view's inset at its edge; endRefreshing gives the
// room back. The refresh header and the load-more footer are its two settings.
class RefreshControl : public View {
public:
    enum class State { Idle, Refreshing };
    enum class Edge { Top, Bottom };

    struct Settings {
        std::string_view kind;
        Edge edge;
        double height;
        std::string_view idleText;
        std::string_view refreshingText;
    };

    RefreshControl(const Settings& settings, std::function<void()> action);
    static std::shared_ptr<RefreshControl> create(const Settings& settings, std::function<void()> action);

    std::string_view kind() const override { return settings_.kind; }

    // Starts refreshing (and runs the action) unless already refreshing.
    void beginRefreshing();
    // Ends refreshing; nothing happens when not refreshing.
    void endRefreshing();
    bool isRefreshing() const { return state_ == State::Refreshing; }
    State state() const { return state_; }
    const std::shared_ptr<Label>& stateLabel() const { return label_; }

    void setAction(std::function<void()> action) { action_ = std::move(action); }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ScrollView> scrollView() const;
    std::string textFor(State state) const;
    void showState();
    // Adds (or, with a negative sign, removes) this control's room to the scroll view's inset.
    void reserveRoom(ScrollView& scrollView, double sign);

    Settings settings_;
    State state_ = State::Idle;
    std::function<void()> action_;
    std::shared_ptr<Label> label_;
};

}  // namespace kit
