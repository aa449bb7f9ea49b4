/*
 * Checks that each of the three catalogue tab screens, pushed onto its own tab's stack, leaves
 * that stack's navigation bar hidden.
 */
#include "support/CatalogueScreenTest.h"

#include "catalogue/AllCommodityViewController.h"
#include "catalogue/MainViewController.h"
#include "catalogue/PublishViewController.h"

#include <functional>

namespace {

using CatalogueTabsTest = CatalogueScreenTest;

TEST_F(CatalogueTabsTest, EachTabDrawsItsOwnBarInPlaceOfThePlatformOne) {
    const std::function<std::shared_ptr<kit::ViewController>()> screens[] = {
        [] { return MainViewController::create(); },
        [] { return AllCommodityViewController::create(); },
        [] { return PublishViewController::create(); },
    };
    for (int tab = 0; tab < 3; ++tab) {
        // The bar is forced visible first, so a hidden bar afterwards can only come from the
        // pushed screen and not from the stack's default.
        stack(tab)->setNavigationBarHidden(false);
        push(screens[tab](), tab);
        EXPECT_TRUE(stack(tab)->isNavigationBarHidden()) << tab;
    }
}

}  // namespace
