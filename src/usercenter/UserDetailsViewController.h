#pragma once

#include "ui/PurchaseTabsViewController.h"

#include "kit/foundation/Json.h"

#include <memory>
#include <string>

// Another user's page, given the user's record (`img`, `nickname`, `u_id`): the header, then in
// three tabs that user's purchase records, wins and bask posts, each paged and kept while the
// page lives. A tab is fetched the first time it is shown and again only while it is empty; the
// tabs cannot change until shortly after a fetch has answered. From a row the viewer opens the
// draw page or the post, the lucky-number card with that user's numbers, or buys the period.
class UserDetailsViewController : public PurchaseTabsViewController {
public:
    static constexpr const char* title = "个人中心";
    enum Tab { indentTab = 0, luckyTab = 1, baskTab = 2, tabCount = 3 };

    static std::shared_ptr<UserDetailsViewController> create();
    UserDetailsViewController();

    void setUserInfoDict(kit::Json userInfoDict);
    const kit::Json& userInfoDict() const { return userInfoDict_; }

    void luckyNumButtonClick(int row) override;
    void openPeriod(const kit::Json& record) override;
    void buyAgain(const kit::Json& record) override;
    bool isReducedMode() const override;

protected:
    std::vector<List> makeLists() override;
    std::optional<PageRequest> pageRequest(int tab, int page) override;
    void addBlock() override;

private:
    std::string userId() const;

    kit::Json userInfoDict_ = kit::Json::object();
};
