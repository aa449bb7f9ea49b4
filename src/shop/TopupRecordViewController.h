#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The signed-in user's coin top-ups, page by page: a description and a time per line.
class TopupRecordViewController : public kit::ViewController {
public:
    static std::shared_ptr<TopupRecordViewController> create(std::string titleStr);

    std::string titleStr;

protected:
    void viewDidLoad() override;
};
