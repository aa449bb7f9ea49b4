#pragma once

#include "kit/ui/TableView.h"
#include "ui/HeaderedViewController.h"

#include <memory>
#include <string>
#include <vector>

// The More page: the version, the about, help, terms and consumer-guarantee pages, feedback (not
// in reduced mode, which shows an ads banner instead) and, for a signed-in user, sign-out.
class MoreViewController : public HeaderedViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate {
public:
    static constexpr const char* version = "v1.4";
    static constexpr const char* signOutTitle = "退出登录";

    MoreViewController();
    static std::shared_ptr<MoreViewController> create();

    void loginButtonClick();
    // Ends the signed-in state at once and returns to the user centre.
    void signOut();

    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }

    int numberOfSections(kit::TableView& table) override;
    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeader(kit::TableView& table, int section) override;
    double heightForFooter(kit::TableView& table, int section) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    const std::vector<std::string>& rowsOf(int section) const;

    std::vector<std::string> moreArr1_;
    std::vector<std::string> moreArr2_;
    std::vector<std::string> moreArr3_;
    std::shared_ptr<kit::TableView> myTableView_;
};
