#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The bask posts of one product (`setBaskPidStr`). For now it opens and shows its title; the
// list arrives with the user centre.
class BaskViewController : public kit::ViewController {
public:
    static std::shared_ptr<BaskViewController> create();

    void setBaskPidStr(std::string baskPidStr) { baskPidStr_ = std::move(baskPidStr); }
    const std::string& baskPidStr() const { return baskPidStr_; }
    // Set by openers that already hid the tab bar.
    void setNoShowBar(bool noShowBar) { noShowBar_ = noShowBar; }
    bool noShowBar() const { return noShowBar_; }

    void leftItemClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string baskPidStr_;
    bool noShowBar_ = false;
};
