#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The prizes the signed-in user has won and the delivery state of each, page by page.
class LogisticsViewController : public kit::ViewController {
public:
    static std::shared_ptr<LogisticsViewController> create(std::string titleStr);

    std::string titleStr;

protected:
    void viewDidLoad() override;
};
