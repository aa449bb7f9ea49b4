#pragma once

#include "kit/ui/ViewController.h"

// The user-centre tab's root screen.
class UserCenterViewController : public kit::ViewController {
protected:
    void viewDidLoad() override;
};
