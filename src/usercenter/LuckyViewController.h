#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The signed-in user's wins, titled by its opener. For now it opens with its title and leaves
// by its back button; the list arrives with the wins and bask posts.
class LuckyViewController : public kit::ViewController {
public:
    static std::shared_ptr<LuckyViewController> create(std::string titleStr);

    void leftItemClick();

    std::string titleStr;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};
