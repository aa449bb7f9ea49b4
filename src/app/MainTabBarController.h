#pragma once

#include "ui/ShopTab.h"

#include "kit/foundation/Observation.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

// The five-tab shell: the platform's tab container with a 1-point separator line above the bar
// that hides and shows with it, the cart tab's badge, which follows the cart from the shell's
// creation, and the hook that shows the first-launch guide when the configuration asks for it
// (`showGuidePageNotification`).
class MainTabBarController : public kit::TabBarController {
public:
    static constexpr double barHeight = 50;

    // One tab: what it shows (the name screens find it by), its root screen and its item's
    // pictures, unselected and selected.
    struct Tab {
        ShopTab name;
        std::shared_ptr<kit::ViewController> (*makeRoot)();
        const char* image;
        const char* selectedImage;
    };
    // The tabs, in the order the bar shows them: the one place that order is written.
    static const std::vector<Tab>& table();

    static std::shared_ptr<MainTabBarController> create();

    const std::shared_ptr<kit::View>& lineView() const { return lineView_; }
    // Shows the first-launch guide; set by the guide's owner.
    std::function<void()> showGuidePage;

protected:
    void loadView() override;

private:
    void showCartBadge();

    std::shared_ptr<kit::View> lineView_;
    kit::Observation guideObservation_;
    kit::Observation cartObservation_;
};
