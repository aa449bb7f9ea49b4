#pragma once

#include "kit/foundation/Observation.h"
#include "kit/ui/TabBarController.h"

#include <functional>
#include <memory>

// The five-tab shell: the platform's tab container with a 1-point separator line above the bar
// that hides and shows with it, and the hook that shows the first-launch guide when the
// configuration asks for it (`showGuidePageNotification`).
class MainTabBarController : public kit::TabBarController {
public:
    static constexpr double barHeight = 50;

    static std::shared_ptr<MainTabBarController> create();

    const std::shared_ptr<kit::View>& lineView() const { return lineView_; }
    // Shows the first-launch guide; set by the guide's owner.
    std::function<void()> showGuidePage;

protected:
    void loadView() override;

private:
    std::shared_ptr<kit::View> lineView_;
    kit::Observation guideObservation_;
};
