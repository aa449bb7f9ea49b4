#pragma once

#include <memory>
#include <vector>

#include "kit/ui/NavigationBar.h"
#include "kit/ui/ViewController.h"

namespace kit {

// A stack of screens; the top one is shown. The stack owns its screens: a popped screen is
// released unless someone else keeps it. Inside tabs, the stack shown decides the tab bar: it is
// hidden while a screen above the root hidesBottomBarWhenPushed, and shown otherwise. The bar
// follows every change of the stack (sliding when the change is animated) and is put right when
// the stack comes on screen, before the top screen's viewWillAppear.
class NavigationController : public ViewController {
public:
    explicit NavigationController(std::shared_ptr<ViewController> root);
    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;

    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Pops the top screen (never the root); answers it.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController& target, bool animated);
    // Replaces the whole stack (at least one screen), as one transition to its new top.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

private:
    // Hides or shows the tab bar as the screens now on the stack want it.
    void updateTabBar(bool animated);
    // Swaps the shown screen from `from` to the current top, with the appearance calls.
    void transition(const std::shared_ptr<ViewController>& from, bool animated);
    void showTop();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    bool adopted_ = false;
};

}  // namespace kit
