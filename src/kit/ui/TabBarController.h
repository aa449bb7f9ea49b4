#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/TabBar.h"
#include "kit/ui/ViewController.h"

namespace kit {

// Tabs of screens (usually navigation stacks) with a bar of items along the bottom. It owns its
// screens for its whole life. The bar can be hidden (pushed screens do so).
class TabBarController : public ViewController {
public:
    TabBarController();
    static std::shared_ptr<TabBarController> create();

    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    int selectedIndex() const { return selected_; }
    // Switches tabs with the appearance calls; out-of-range indices are ignored.
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;

    // Names the tabs in order, so that a screen finds a tab by what it shows, not where it sits.
    void setTabNames(std::vector<std::string> names);
    // The index of the tab named `name`; -1 when no tab has that name.
    int indexOfTab(std::string_view name) const;

    const std::shared_ptr<TabBar>& tabBar();
    // Item looks per tab.
    void setItemImages(int index, std::string image, std::string selectedImage);
    void setItemBackgroundImages(int index, std::string image, std::string selectedImage);
    void setBadgeValue(int index, std::string badge);
    std::string badgeValue(int index) const;

    bool isTabBarHidden() const { return barHidden_; }
    // Runs willSetTabBarHidden first, then hides or shows the bar (sliding it over 0.3 s when
    // animated).
    void setTabBarHidden(bool hidden, bool animated);
    std::function<void(bool hidden)> willSetTabBarHidden;

    // Runs after a user taps a tab item and the tab has been selected.
    std::function<void(int index)> onTabSelected;

protected:
    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

private:
    void showSelected();
    Rect barFrame(bool hidden) const;

    std::vector<std::shared_ptr<ViewController>> tabs_;
    std::vector<std::string> names_;
    std::shared_ptr<TabBar> bar_;
    int selected_ = 0;
    bool barHidden_ = false;
};

}  // namespace kit
