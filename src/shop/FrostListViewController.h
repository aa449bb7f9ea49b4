#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"

#include <memory>

// The signed-in user's frozen coins. Opened with the list its opener already fetched; it fetches
// the list itself when that list is empty or on a pull-down.
class FrostListViewController : public kit::ViewController {
public:
    static constexpr const char* title = "冻结币";

    static std::shared_ptr<FrostListViewController> create(kit::Json frostMoneyArr = kit::Json::array());

    // Set by the opener before the screen is shown; anything but an array counts as empty.
    void setFrostMoneyArr(kit::Json frostMoneyArr);
    const kit::Json& frostMoneyArr() const { return frostMoneyArr_; }

protected:
    void viewDidLoad() override;

private:
    kit::Json frostMoneyArr_ = kit::Json::array();
};
