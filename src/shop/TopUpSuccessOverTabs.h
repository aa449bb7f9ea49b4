#pragma once

#include "kit/foundation/Observation.h"
#include "kit/ui/TabBarController.h"

#include <memory>

// Takes the success of a top-up that settles while no top-up screen is on any stack of the tab
// shell (the user left it, and the result came later): the profile's coins are asked for again
// and the top-up's success dialog shows over whatever is on screen. With a top-up screen on a
// stack, that screen takes it, so each success is shown once.
class TopUpSuccessOverTabs {
public:
    explicit TopUpSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs);

private:
    void topUpSucceed();

    std::weak_ptr<kit::TabBarController> tabs_;
    kit::Observation topUpSucceedObservation_;
};
