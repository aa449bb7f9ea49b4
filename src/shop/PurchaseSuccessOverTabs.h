#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/TabBarController.h"

#include <memory>

// Takes the success of a purchase that settles while no payment screen on any stack of the tab
// shell handed its order over (the user left it, and the result came back later, by return
// address). With the payment screen of that order on a stack, that screen takes it, so each
// success is shown once. Otherwise the success takes effect at once, every payment screen on a
// stack stops selling what the order bought, and the user is told at once:
// - with a payment screen in front, that screen shows the success dialog, whose buttons lead on
//   from it as from its own success (what the order did not buy stays in the cart);
// - otherwise the same dialog shows over whatever is on screen: "继续购物" selects the
//   all-products tab with its stack at the root, "查看抢单记录" opens the purchase records on the
//   current tab's stack.
class PurchaseSuccessOverTabs {
public:
    explicit PurchaseSuccessOverTabs(std::weak_ptr<kit::TabBarController> tabs);

private:
    void paySucceed(const kit::Json& notice);
    void showDialog(const kit::Json& notice);

    std::weak_ptr<kit::TabBarController> tabs_;
    kit::Observation paySucceedObservation_;
};
