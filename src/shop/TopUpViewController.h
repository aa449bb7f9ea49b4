#pragma once

#include "kit/ui/ViewController.h"

#include <memory>

// Buys coins: an amount from the server's grid (or a free amount), paid through the wallet or
// the aggregator. A verified payment shows "充值成功" and leaves.
class TopUpViewController : public kit::ViewController {
public:
    static constexpr const char* title = "充值";

    static std::shared_ptr<TopUpViewController> create();

protected:
    void viewDidLoad() override;
};
