/*
 * Checks which life-cycle calls navigation stacks, tab switches and modal presentation make on
 * their screens, and in what order. It also checks when a screen that leaves is released, how tabs
 * are selected by tap or by name, and when the tab bar hides. Screen writes each call into a
 * shared log as "name:call" and logs "gone" from its destructor, so a test compares the whole
 * sequence. The Navigation fixture shows a two-tab controller over the home and cart stacks in a
 * key window, then clears the log so each test sees only its own calls. BarWatchingScreen notes
 * whether the bar was hidden each time it was about to appear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/Window.h"
#include "support/ManualClockTest.h"

using namespace kit;

namespace {

using Log = std::vector<std::string>;

// A screen that writes its life-cycle calls into a shared log as "name:call".
class Screen : public ViewController {
public:
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    ~Screen() override { log_.push_back(name_ + ":gone"); }

protected:
    void viewDidLoad() override { log_.push_back(name_ + ":load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ":willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ":didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ":willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ":didDisappear"); }

private:
    std::string name_;
    Log& log_;
};

struct Navigation : ManualClockTest {
    // Declared before the window, tabs and stacks so it is destroyed after them and can still take
    // the "gone" entries of the screens they release.
    Log log;
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<TabBarController> tabs = TabBarController::create();
    std::shared_ptr<NavigationController> home;
    std::shared_ptr<NavigationController> cart;

    void SetUp() override {
        ManualClockTest::SetUp();
        // Each root screen is made inside its stack. Clearing the log last drops home's launch
        // calls.
        home = NavigationController::create(std::make_shared<Screen>("home", log));
        cart = NavigationController::create(std::make_shared<Screen>("cart", log));
        tabs->setViewControllers({home, cart});
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        log.clear();
    }
    void TearDown() override {
        Application::shared().reset();
        ManualClockTest::TearDown();
    }
};

}  // namespace

TEST_F(Navigation, LaunchShowsOnlyTheSelectedTabsRoot) {
    Log launch;
    auto other = NavigationController::create(std::make_shared<Screen>("a", launch));
    auto second = NavigationController::create(std::make_shared<Screen>("b", launch));
    auto shell = TabBarController::create();
    shell->setViewControllers({other, second});
    auto w = Window::create();
    w->setRootViewController(shell);
    w->makeKeyAndVisible();
    // Only the selected first tab's root loads and appears; b is never loaded.
    EXPECT_EQ(launch, (Log{"a:load", "a:willAppear", "a:didAppear"}));
    EXPECT_EQ(Application::shared().keyWindow(), w);
}

TEST_F(Navigation, PushLoadsTheNewScreenFirstThenSwapsAppearance) {
    home->pushViewController(std::make_shared<Screen>("detail", log), true);
    // The new screen loads before any appearance call, then both will-calls come, then both
    // did-calls.
    EXPECT_EQ(log,
              (Log{"detail:load", "home:willDisappear", "detail:willAppear", "home:didDisappear", "detail:didAppear"}));
    // The pushed screen reaches its stack and the tab controller above it through its parents.
    EXPECT_EQ(home->topViewController()->navigationController(), home);
    EXPECT_EQ(home->topViewController()->tabBarController(), tabs);
}

TEST_F(Navigation, PopSwapsAppearanceAndReleasesThePoppedScreen) {
    home->pushViewController(std::make_shared<Screen>("detail", log), true);
    log.clear();
    home->popViewController(true);
    // The popped screen is released last, after its didDisappear, because the stack held the only
    // reference to it.
    EXPECT_EQ(log,
              (Log{"detail:willDisappear", "home:willAppear", "detail:didDisappear", "home:didAppear", "detail:gone"}));
}

TEST_F(Navigation, PopToRootReleasesEveryScreenAboveTheRoot) {
    home->pushViewController(std::make_shared<Screen>("one", log), false);
    home->pushViewController(std::make_shared<Screen>("two", log), false);
    log.clear();
    home->popToRootViewController(false);
    // Only the top screen, two, gets appearance calls. One, covered the whole time, is only
    // released, and before two.
    EXPECT_EQ(log, (Log{"two:willDisappear", "home:willAppear", "two:didDisappear", "home:didAppear", "one:gone",
                        "two:gone"}));
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(home->popViewController(false), nullptr);  // the root stays
}

TEST_F(Navigation, TabSwitchTellsTheTopScreensOfBothStacks) {
    home->pushViewController(std::make_shared<Screen>("detail", log), false);
    log.clear();
    tabs->setSelectedIndex(1);
    // The calls go to the top of each stack, detail rather than home. As the second switch shows,
    // cart loads only on its first selection.
    EXPECT_EQ(log,
              (Log{"cart:load", "detail:willDisappear", "cart:willAppear", "detail:didDisappear", "cart:didAppear"}));
    log.clear();
    tabs->setSelectedIndex(0);
    EXPECT_EQ(log, (Log{"cart:willDisappear", "detail:willAppear", "cart:didDisappear", "detail:didAppear"}));
}

TEST_F(Navigation, TappingATabItemSelectsItsTab) {
    int reported = -1;
    tabs->onTabSelected = [&](int index) { reported = index; };
    // A point inside item 1 is converted for the window and sent as a tap, which must report true.
    ASSERT_TRUE(window->sendTap(tabs->tabBar()->item(1)->convertPoint({10, 10}, nullptr)));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(tabs->tabBar()->item(1)->isSelected());
    EXPECT_FALSE(tabs->tabBar()->item(0)->isSelected());
}

TEST_F(Navigation, TabsAreFoundByNameAndTheBarSaysWhereTheirItemsAre) {
    EXPECT_EQ(tabs->indexOfTab("cart"), -1) << "no names before the shell gives them";
    tabs->setTabNames({"home", "cart"});
    EXPECT_EQ(tabs->indexOfTab("cart"), 1);
    EXPECT_EQ(tabs->indexOfTab("home"), 0);
    EXPECT_EQ(tabs->indexOfTab("user"), -1);

    const auto screenView = home->topViewController()->view();
    const Rect bar = tabs->tabBar()->frame();
    // With two tabs, item 1 is the right half of the bar. It is given in the screen view's
    // coordinates, and the expected rect is built from the bar's own frame. There is no item 2.
    const auto item = tabs->tabBar()->itemFrame(1, *screenView);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item, (Rect{bar.width / 2, bar.y, bar.width / 2, bar.height}));
    EXPECT_FALSE(tabs->tabBar()->itemFrame(2, *screenView));
}

TEST_F(Navigation, PushingOntoAStackThatIsNotShownCallsNoAppearance) {
    // The cart stack is not shown, so the push makes no call at all, not even pay's load.
    cart->pushViewController(std::make_shared<Screen>("pay", log), false);
    EXPECT_TRUE(log.empty());
    tabs->setSelectedIndex(1);
    // The stack's root is never shown, so its view is never made.
    EXPECT_EQ(log, (Log{"pay:load", "home:willDisappear", "pay:willAppear", "home:didDisappear", "pay:didAppear"}));
}

TEST_F(Navigation, HidingTheTabBarRunsTheHookBeforeTheBarChanges) {
    std::vector<std::pair<bool, bool>> seen;  // (asked hidden, bar hidden at that moment)
    tabs->willSetTabBarHidden = [&](bool hidden) { seen.emplace_back(hidden, tabs->isTabBarHidden()); };
    tabs->setTabBarHidden(true, true);
    ASSERT_EQ(seen.size(), 1u);
    // The hook ran while the bar was still shown, so it comes before any change of state.
    EXPECT_EQ(seen[0], std::make_pair(true, false));
    EXPECT_FALSE(tabs->tabBar()->isHidden());  // still sliding away
    // After 0.31 seconds the animated slide is over and the bar view is hidden. The unanimated
    // show below changes it at once.
    Clock::advance(0.31);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    tabs->setTabBarHidden(false, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair(false, true));
    EXPECT_FALSE(tabs->tabBar()->isHidden());
}

TEST_F(Navigation, ShowingTheBarAgainBeforeTheSlideEndsKeepsItShown) {
    tabs->setTabBarHidden(true, true);
    // Showing the bar again in the middle of the slide must win: a second later the bar is shown
    // at its resting position.
    tabs->setTabBarHidden(false, true);
    Clock::advance(1);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(tabs->tabBar()->frame().y, 667 - TabBar::height);
}

TEST_F(Navigation, PresentingCoversTheWindowAndDismissingGivesItBack) {
    auto picker = std::make_shared<Screen>("picker", log);
    auto top = home->topViewController();
    // The presenting screen is the top of the home stack. The picker covers it, so home gets the
    // disappearance calls and the picker's view becomes the window's last overlay.
    top->presentViewController(picker, true);
    EXPECT_EQ(log,
              (Log{"picker:load", "home:willDisappear", "picker:willAppear", "home:didDisappear", "picker:didAppear"}));
    EXPECT_EQ(window->overlays().back(), picker->view());
    log.clear();
    picker->dismissViewController(true);
    // Dismissing reverses the calls and removes the overlay. The picker is not released, because
    // the test still holds it.
    EXPECT_EQ(log, (Log{"picker:willDisappear", "home:willAppear", "picker:didDisappear", "home:didAppear"}));
    EXPECT_TRUE(window->overlays().empty());
}

TEST_F(Navigation, ReplacingTheStackSwapsAppearanceAndReleasesWhatLeft) {
    home->pushViewController(std::make_shared<Screen>("pay", log), false);
    log.clear();
    auto records = std::make_shared<Screen>("records", log);
    // Keeping the root and putting records on top makes records load, the two screens swap
    // appearance, and pay is released last.
    home->setViewControllers({home->viewControllers()[0], records}, false);
    EXPECT_EQ(log, (Log{"records:load", "pay:willDisappear", "records:willAppear", "pay:didDisappear",
                        "records:didAppear", "pay:gone"}));
    EXPECT_EQ(home->topViewController(), records);
    EXPECT_EQ(records->navigationController(), home);
    // Dropping the test's own reference leaves the stack as the only owner, so the pop below ends
    // with records:gone.
    records.reset();
    log.clear();
    home->popViewController(false);
    EXPECT_EQ(log, (Log{"records:willDisappear", "home:willAppear", "records:didDisappear", "home:didAppear",
                        "records:gone"}));
}

namespace {

// A screen that notes whether the tab bar was hidden when it was about to appear.
class BarWatchingScreen : public ViewController {
public:
    explicit BarWatchingScreen(bool hidesBar) { setHidesBottomBarWhenPushed(hidesBar); }
    std::vector<bool> hiddenOnAppear;

protected:
    void viewWillAppear(bool) override {
        // Records an entry only when the screen is inside a tab controller, one entry per
        // appearance.
        if (auto tabs = tabBarController()) hiddenOnAppear.push_back(tabs->isTabBarHidden());
    }
};

std::shared_ptr<BarWatchingScreen> hiding() { return std::make_shared<BarWatchingScreen>(true); }
std::shared_ptr<BarWatchingScreen> keeping() { return std::make_shared<BarWatchingScreen>(false); }

}  // namespace

TEST_F(Navigation, TheStackShownHidesTheTabBarWhileAScreenAboveItsRootWantsIt) {
    struct Case {
        const char* name;
        std::function<void(NavigationController&)> change;
        bool barHidden;
    };
    // Each case starts from home (bar shown) under a screen that hides the bar, a screen that
    // does not, and another that hides it.
    const Case cases[] = {
        {"one back: a screen that keeps the bar over one that hides it",
         [](NavigationController& s) { s.popViewController(false); }, true},
        {"back to the first screen that hides it",
         [](NavigationController& s) { s.popToViewController(*s.viewControllers()[1], false); }, true},
        {"to the root", [](NavigationController& s) { s.popToRootViewController(false); }, false},
        {"replaced by its root alone",
         [](NavigationController& s) { s.setViewControllers({s.viewControllers()[0]}, false); }, false},
        {"replaced by the root and a screen that keeps the bar",
         [](NavigationController& s) {
             s.setViewControllers({s.viewControllers()[0], keeping()}, false);
         },
         false},
        {"the screen that hid it taken from under a top that keeps the bar",
         [](NavigationController& s) {
             s.popViewController(false);
             // After the pop the stack is home, the hiding screen and the keeping screen. Index 2
             // is the keeping screen, so only home and it remain.
             s.setViewControllers({s.viewControllers()[0], s.viewControllers()[2]}, false);
         },
         false},
        {"a screen that keeps the bar pushed on top",
         [](NavigationController& s) { s.pushViewController(keeping(), false); }, true},
    };
    // The cases fit one rule: the bar is hidden exactly when some screen above the root of the
    // shown stack asks to hide it, whatever the top screen wants.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = hiding();
        home->pushViewController(first, false);
        EXPECT_EQ(first->hiddenOnAppear, std::vector<bool>{true}) << "hidden before the screen appears";
        auto over = keeping();
        home->pushViewController(over, false);
        EXPECT_EQ(over->hiddenOnAppear, std::vector<bool>{true}) << "a screen over one that hid it leaves it hidden";
        home->pushViewController(hiding(), false);
        ASSERT_TRUE(tabs->isTabBarHidden());
        c.change(*home);
        EXPECT_EQ(tabs->isTabBarHidden(), c.barHidden);
        EXPECT_EQ(tabs->tabBar()->isHidden(), c.barHidden);
        // Returns to the root, which shows the bar, before the next case builds the stack again.
        home->popToRootViewController(false);
        EXPECT_FALSE(tabs->isTabBarHidden());
    }
}

TEST_F(Navigation, AScreenThatKeepsTheBarPushedOverTheRootLeavesItShownAndARootNeverHidesIt) {
    auto over = keeping();
    home->pushViewController(over, false);
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_EQ(over->hiddenOnAppear, std::vector<bool>{false});

    // A screen that hides the bar when pushed elsewhere is the root of a stack of its own here.
    auto root = hiding();
    // A hiding screen made the root of a new stack does not hide the bar, and a keeping screen
    // pushed above it does not either.
    auto stack = NavigationController::create(root);
    tabs->setViewControllers({home, stack});
    tabs->setSelectedIndex(1);
    EXPECT_FALSE(tabs->isTabBarHidden());
    stack->pushViewController(keeping(), false);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(Navigation, TheBarSlidesWithAnAnimatedPushAndPop) {
    // When animated, the hidden state flips at once while the bar view stays visible until the
    // slide ends.
    home->pushViewController(hiding(), true);
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_FALSE(tabs->tabBar()->isHidden()) << "still sliding away";
    Clock::advance(0.31);
    EXPECT_TRUE(tabs->tabBar()->isHidden());

    home->popViewController(true);
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    // On an animated pop the bar is shown at once but drawn below its resting place until the
    // slide ends.
    EXPECT_GT(tabs->tabBar()->presentationFrame().y, 667 - TabBar::height) << "still sliding in";
    Clock::advance(0.31);
    EXPECT_EQ(tabs->tabBar()->presentationFrame().y, 667 - TabBar::height);
}

TEST_F(Navigation, EachTabKeepsItsOwnWishForTheBarAndOnlyTheTabShownActsOnIt) {
    // Pushed onto the cart's stack while it is not shown: the home tab keeps its bar.
    auto pay = hiding();
    cart->pushViewController(pay, false);
    EXPECT_FALSE(tabs->isTabBarHidden());

    tabs->setSelectedIndex(1);
    // Selecting the cart tab applies its stack's wish: pay is above the root, so the bar is
    // already hidden when pay appears.
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_EQ(pay->hiddenOnAppear, std::vector<bool>{true});

    // Leaving by code (the bar is hidden, so no finger can) for a tab at its root shows the bar.
    tabs->setSelectedIndex(0);
    EXPECT_FALSE(tabs->isTabBarHidden());

    // The tab shown left to the other: popping a stack that is not shown changes nothing.
    home->pushViewController(hiding(), false);
    cart->popToRootViewController(false);
    EXPECT_TRUE(tabs->isTabBarHidden());
    // Selecting the cart, now at its root, shows the bar again.
    tabs->setSelectedIndex(1);
    EXPECT_FALSE(tabs->isTabBarHidden());
}
