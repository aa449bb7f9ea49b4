#pragma once

#include "kit/ui/ViewController.h"

// The all-products tab's root screen.
class AllCommodityViewController : public kit::ViewController {
protected:
    void viewDidLoad() override;
};
