#pragma once

#include "kit/ui/ViewController.h"

// The latest-announced tab's root screen.
class PublishViewController : public kit::ViewController {
protected:
    void viewDidLoad() override;
};
