/*
 * Checks where FlyToCart::start sends its flying picture. The target is the cart item of the tab
 * bar, found from the shell's current tab names rather than a fixed slot, and the picture ends 50
 * by 50 and fully transparent. The fixture pushes a bare screen on tab 0 and returns the view
 * added just before the toast.
 */
#include "catalogue/FlyToCart.h"

#include "support/ScreenTestFixture.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

#include <string>
#include <vector>

namespace {

class FlyToCartTest : public ScreenTestFixture {
protected:
    // Starts a flight from a screen at the root of the first tab; the flying picture.
    std::shared_ptr<kit::View> fly() {
        screen = std::make_shared<kit::ViewController>();
        push(screen, 0);
        auto picture = kit::ImageView::create({0, 0, 60, 60}, "commodityLoad");
        FlyToCart::start(*screen, *picture, {10, 10, 60, 60}, {{"p_id", "1"}});
        const auto& shown = screen->view()->subviews();
        // The flyer is second to last among the screen's subviews; with fewer than two subviews no
        // flight was added and the test gets null.
        return shown.size() < 2 ? nullptr : shown[shown.size() - 2];  // the toast comes last
    }

    std::shared_ptr<kit::ViewController> screen;
};

}  // namespace

TEST_F(FlyToCartTest, LandsOnTheCartItemOfTheBar) {
    const auto flyer = fly();
    ASSERT_TRUE(flyer);
    // The frame is centred on that middle and sits 50 above the bottom; for example, a width of
    // 400 gives 280 - 25 = 255 as its left edge.
    const double width = kit::Screen::main().width();
    const double height = kit::Screen::main().height();
    // The fourth of five items: its middle is at seven tenths of the width.
    EXPECT_EQ(flyer->frame(), (kit::Rect{width / 10 * 7 - 25, height - 50, 50, 50}));
    EXPECT_EQ(flyer->alpha(), 0);
}

TEST_F(FlyToCartTest, FindsTheCartItemWhereverTheShellPutsIt) {
    std::vector<std::shared_ptr<kit::ViewController>> stacks;
    std::vector<std::string> names;
    // With three tabs the cart is the middle item, so its centre lies at half the width and the
    // frame starts 25 left of it.
    for (ShopTab tab : {ShopTab::home, ShopTab::cart, ShopTab::userCenter}) {
        auto stack = kit::NavigationController::create(std::make_shared<kit::ViewController>());
        stack->setNavigationBarHidden(true);
        stacks.push_back(stack);
        names.emplace_back(tabName(tab));
    }
    tabs->setViewControllers(stacks);
    tabs->setTabNames(names);
    const auto flyer = fly();
    ASSERT_TRUE(flyer);
    const double width = kit::Screen::main().width();
    EXPECT_EQ(flyer->frame(), (kit::Rect{width / 2 - 25, kit::Screen::main().height() - 50, 50, 50}));
}
