#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/TabBarController.h"

#include <memory>
#include <optional>

// Takes the success of a purchase that settles while no payment screen on any stack of the tab
// shell handed its order over (the user left it, and the result came back later, by return
// address): the same dialog shows over whatever is on screen. "继续购物" selects the
// all-products tab with its stack at the root; "查看抢单记录" opens the purchase records on the
// current tab's stack. With the payment screen of that order on a stack, that screen takes it,
// so each success is shown once. While the payment screen of another order is in front, the
// success takes effect at once but its dialog waits until that screen is left: shown over it, it
// would pass for that screen's own.
class PurchaseSuccessOverTabs {
public:
    explicit PurchaseSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs);

private:
    void paySucceed(const kit::Json& notice);
    void showDialog(const kit::Json& notice);
    void paymentScreenLeft();

    std::weak_ptr<kit::TabBarController> tabs_;
    // The success whose dialog waits for the payment screen in front to be left (one dialog
    // tells of any number of them).
    std::optional<kit::Json> held_;
    kit::Observation paySucceedObservation_;
    kit::Observation paymentScreenLeftObservation_;
};
