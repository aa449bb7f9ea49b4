#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class NavigationController;
class TabBarController;

// One screen. Its view is made on first use (loadView, then viewDidLoad); containers and the
// window tell it when it appears and disappears, in the platform's order: the screen coming in
// loads first, then the leaving one gets viewWillDisappear, the coming one viewWillAppear,
// then viewDidDisappear and viewDidAppear. Transitions finish at once; `animated` is passed on.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // The identifier of a screen's own back control. The automation console's `back` taps it,
    // so going back there runs the screen's own code, as a finger on it would.
    static constexpr const char* backIdentifier = "backButton";

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The screen's view, loaded when first asked for.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    // The nearest enclosing navigation stack and tab container.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal screens cover the whole window above everything else.
    void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses the screen this one presents, or, when it presents none, this screen itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    // A weak pointer to this screen as its own type, for callbacks bound with kit::weakAction.
    template <class Screen>
    std::weak_ptr<Screen> weakAs() {
        static_assert(std::is_base_of_v<ViewController, Screen>);
        return std::static_pointer_cast<Screen>(shared_from_this());
    }

    // Whether the tab bar hides while this screen is on a stack above its root: it slides away as
    // the screen is pushed and comes back when the stack returns below every screen that wants it
    // hidden. Screens pushed over one that hides it keep it hidden. A stack's root never hides it.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // True between viewWillAppear and viewWillDisappear.
    bool isVisible() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }

    // Used by containers and the window: start and finish appearing (true) or disappearing.
    void beginAppearance(bool appearing, bool animated);
    void endAppearance();

protected:
    // Makes the view; the default is a white view over the screen's bounds.
    virtual void loadView();
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }

    // Containers: adopt and release child screens, and name the ones shown now.
    void adoptChild(ViewController& child);
    void releaseChild(ViewController& child);
    virtual std::vector<std::shared_ptr<ViewController>> shownChildren() const { return {}; }
    // Fills this container's view with `shown`'s view (if any) under `bar`, kept on top, and takes
    // the views of the other `children` away.
    void showOnlyChild(const std::shared_ptr<ViewController>& shown,
                       const std::vector<std::shared_ptr<ViewController>>& children, const std::shared_ptr<View>& bar);

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    std::shared_ptr<View> view_;
    std::string title_;
    std::weak_ptr<ViewController> parent_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    Appearance appearance_ = Appearance::Disappeared;
    bool animated_ = false;
    bool hidesBottomBarWhenPushed_ = false;
};

}  // namespace kit
