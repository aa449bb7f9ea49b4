#pragma once

#include "kit/ui/ViewController.h"

// The home tab's root screen.
class MainViewController : public kit::ViewController {
protected:
    void viewDidLoad() override;
};
