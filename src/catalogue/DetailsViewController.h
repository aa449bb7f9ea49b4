#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"

#include <memory>

// The draw page of one period (its content arrives with the draw page itself).
class DetailsViewController : public kit::ViewController {
public:
    static std::shared_ptr<DetailsViewController> create() { return std::make_shared<DetailsViewController>(); }
    void setCommodityDict(kit::Json commodityDict) { commodityDict_ = std::move(commodityDict); }
    const kit::Json& commodityDict() const { return commodityDict_; }

private:
    kit::Json commodityDict_;
};
