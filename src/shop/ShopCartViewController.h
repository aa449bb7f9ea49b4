#pragma once

#include "kit/foundation/Observation.h"
#include "kit/ui/ViewController.h"

// The cart tab's root screen. From its creation it keeps the cart tab's badge in step with the
// stored cart (`changeItemBadge`).
class ShopCartViewController : public kit::ViewController {
public:
    ShopCartViewController();

protected:
    void viewDidLoad() override;

private:
    void updateBadge();

    kit::Observation badgeObservation_;
};
