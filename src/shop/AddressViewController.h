#pragma once

#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

// The delivery address of won prizes: name, mobile, optional landline, region and street,
// filled from the stored profile, checked and sent to the server.
class AddressViewController : public kit::ViewController {
public:
    static std::shared_ptr<AddressViewController> create(std::string titleStr);

    std::string titleStr;

protected:
    void viewDidLoad() override;
};
