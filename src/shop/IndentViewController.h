#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The purchase records, opened after a payment. For now it shows its title only.
class IndentViewController : public kit::ViewController {
public:
    static std::shared_ptr<IndentViewController> create(std::string titleStr);

    std::string titleStr;

protected:
    void viewDidLoad() override;
};
