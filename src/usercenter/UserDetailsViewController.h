#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/ViewController.h"

#include <memory>

// Another user's page, given the user's record (`img`, `nickname`, `u_id`). For now it opens
// and shows its title; the page's lists arrive with the user centre.
class UserDetailsViewController : public kit::ViewController {
public:
    static std::shared_ptr<UserDetailsViewController> create();

    void setUserInfoDict(kit::Json userInfoDict) { userInfoDict_ = std::move(userInfoDict); }
    const kit::Json& userInfoDict() const { return userInfoDict_; }

    void leftItemClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    kit::Json userInfoDict_ = kit::Json::object();
};
