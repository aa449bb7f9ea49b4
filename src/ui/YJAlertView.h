#pragma once

#include "kit/foundation/TimerHandle.h"
#include "kit/ui/View.h"

#include <memory>
#include <string>

// A short text in a dark box at the screen's centre that pops in, stays about 1.5 seconds,
// shrinks away and removes itself. The caller adds it to its screen's view.
class YJAlertView : public kit::View {
public:
    static constexpr double hideStart = 1.5;
    static constexpr double lifetime = 1.95;

    YJAlertView();
    static std::shared_ptr<YJAlertView> create(std::string title = "添加成功");

    const std::shared_ptr<kit::View>& alertView() const { return alertView_; }

private:
    std::shared_ptr<kit::View> alertView_;
    kit::TimerHandle hideTimer_;
    kit::TimerHandle removeTimer_;
};
