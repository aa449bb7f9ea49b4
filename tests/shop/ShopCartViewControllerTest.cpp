/*
 * Tests the shop cart screen, which lists the lines stored under the "shopCartMArr" user default
 * and writes count changes and deletions back there. show() stores a cart, pushes a new
 * ShopCartViewController on the cart tab and posts "changeItemBadge". cell() and storedCount()
 * then read a row and the count stored for it. A parameterised suite drives the minus, plus and
 * typed-count controls against re_num and the "buyMAX" default. Further tests cover the total and
 * the empty view, blank rows for odd values, the sign-in check before checkout, lifting a row
 * above the keyboard, and stored entries that are not products.
 */
#include "support/ScreenTestFixture.h"

#include "session/Cart.h"
#include "shop/ShopCartCell.h"
#include "shop/ShopCartViewController.h"
#include "shop/ShopPayViewController.h"
#include "signin/LoginViewController.h"
#include "ui/CustomDialogView.h"

#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Keyboard.h"

#include <limits>

namespace {

// Builds one stored cart line; pn_id is "2" followed by pid, so line("1", "2") has pn_id "21". num
// is fixed at "1000", and re_num defaults to "1000" so it limits nothing unless a case lowers it.
kit::Json line(const std::string& pid, const std::string& shopNum, const std::string& reNum = "1000") {
    return {{"p_id", pid},   {"pn_id", "2" + pid}, {"title", "商品" + pid}, {"img", ""},
            {"num", "1000"}, {"re_num", reNum},    {"shopNum", shopNum}};
}

class ShopCartViewControllerTest : public ScreenTestFixture {
protected:
    void show(const kit::Json& cart) {
        auto& defaults = kit::UserDefaults::standard();
        // Stored before the screen is built so the new screen reads this cart.
        defaults.set("shopCartMArr", cart);
        cartScreen = std::make_shared<ShopCartViewController>();
        push(cartScreen, tabIndex(*tabs, ShopTab::cart));
        kit::NotificationCenter::defaultCenter().post("changeItemBadge");
    }
    // Null when the row is not a ShopCartCell, which is why callers assert on it first.
    std::shared_ptr<ShopCartCell> cell(int row) const {
        return std::dynamic_pointer_cast<ShopCartCell>(cartScreen->myTableView()->cellForRow({0, row}));
    }
    // The count of a stored line as the cart reads it.
    static std::string storedCount(int row) {
        // Reads the count back from Cart::shared() rather than from the cell, so a check proves
        // what was stored and not only what is shown.
        return kit::textOf(Cart::shared().lines()[static_cast<size_t>(row)], "shopNum");
    }

    std::shared_ptr<ShopCartViewController> cartScreen;
};

enum class Act { minus, plus, type };
// One control case: shopNum is the stored count before the action and expected the stored count
// afterwards. An empty buyMax means no stored maximum, and an empty typed means the field is
// emptied by backspace.
struct ControlCase {
    const char* why;
    std::string shopNum, reNum, buyMax;
    Act act;
    std::string typed;
    std::string expected;
};

class CartControlTest : public ShopCartViewControllerTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(CartControlTest, LeavesTheStoredCartAsExpected) {
    const ControlCase& c = GetParam();
    // An empty buyMax stores null, and the cases then expect a built-in maximum of 500.
    kit::UserDefaults::standard().set("buyMAX", c.buyMax.empty() ? kit::Json() : kit::Json(c.buyMax));
    show(kit::Json::array({line("1", c.shopNum, c.reNum)}));
    auto row = cell(0);
    ASSERT_TRUE(row);
    switch (c.act) {
        case Act::minus:
            kit::test::tap(row->subNumButton());
            break;
        case Act::plus:
            kit::test::tap(row->addNumButton());
            break;
        case Act::type:
            // Setting "5" first leaves one character, so replacing range {0, 1} replaces the whole
            // text and deleteBackward() empties it.
            row->editNumText()->setText("5");
            if (c.typed.empty())
                row->editNumText()->deleteBackward();
            else
                row->editNumText()->replaceCharacters({0, 1}, c.typed);
            break;
    }
    EXPECT_EQ(storedCount(0), c.expected);
    // With a single line the expected total equals its count, for example "￥ 11" after plus from
    // 10.
    EXPECT_EQ(cartScreen->totalMoneyLabel()->text(), "￥ " + std::to_string(kit::intValue(c.expected)));
}

// Minus stops at 1, and a stored 0 reads as 1. Plus stops at re_num (800), at the built-in 500 or
// at a stored 20, and leaves a count already above the maximum (600) as it is. Typed values are
// clamped to re_num (1200 gives 800) or to the maximum (800 gives 500) and lose leading zeros; 0
// or an empty field gives 1.
INSTANTIATE_TEST_SUITE_P(
    Controls, CartControlTest,
    ::testing::Values(ControlCase{"minus at 2", "2", "1000", "", Act::minus, "", "1"},
                      ControlCase{"minus at 1", "1", "1000", "", Act::minus, "", "1"},
                      ControlCase{"a stored 0 reads as 1 and minus goes no lower", "0", "1000", "", Act::minus, "",
                                  "1"},
                      ControlCase{"plus below the limits", "10", "1000", "", Act::plus, "", "11"},
                      ControlCase{"plus at re_num", "800", "800", "", Act::plus, "", "800"},
                      ControlCase{"plus at the built-in maximum", "500", "1000", "", Act::plus, "", "500"},
                      ControlCase{"plus at a stored maximum", "20", "1000", "20", Act::plus, "", "20"},
                      ControlCase{"plus above the maximum", "600", "1000", "", Act::plus, "", "600"},
                      ControlCase{"typed above re_num", "10", "800", "1000", Act::type, "1200", "800"},
                      ControlCase{"typed above the maximum", "10", "1000", "", Act::type, "800", "500"},
                      ControlCase{"typed leading zeros", "10", "1000", "", Act::type, "007", "7"},
                      ControlCase{"typed zero", "10", "1000", "", Act::type, "0", "1"},
                      ControlCase{"field emptied", "10", "1000", "", Act::type, "", "1"}));

// The badge the same deletions leave is the tab shell's: tests/app checks it.
TEST_F(ShopCartViewControllerTest, TotalAndEmptyViewFollowTheStoredCart) {
    // The expected total is the sum of the stored counts, 2 + 10 + 1 = 13.
    show(kit::Json::array({line("1", "2"), line("2", "10"), line("3", "1")}));
    EXPECT_EQ(cartScreen->totalMoneyLabel()->text(), "￥ 13");
    EXPECT_TRUE(cartScreen->noShopView()->isHidden());

    // Three taps on row 0 remove all three lines, since each deletion moves the next line up into
    // row 0.
    for (int left = 2; left >= 0; --left) kit::test::tap(cell(0)->deleteButton());
    EXPECT_FALSE(cartScreen->noShopView()->isHidden());
    EXPECT_TRUE(cartScreen->totalMoneyView()->isHidden());
    // The stored cart must be emptied, not only the view.
    EXPECT_TRUE(kit::UserDefaults::standard().object("shopCartMArr").empty());
    // The empty view's button is expected to switch to the all-products tab.
    kit::test::tapText(cartScreen->noShopView(), "去逛逛");
    EXPECT_EQ(tabs->selectedIndex(), tabIndex(*tabs, ShopTab::allProducts));
}

TEST_F(ShopCartViewControllerTest, RowsShowBlanksForMissingOrStructuredValues) {
    // Covers an array image, an object count, a huge re_num and a NaN shopNum; bare carries only
    // the two ids.
    kit::Json odd = {{"p_id", "9"},     {"pn_id", "29"},
                     {"img", {1}},      {"num", kit::Json::object()},
                     {"re_num", 1e308}, {"shopNum", std::numeric_limits<double>::quiet_NaN()}};
    kit::Json bare = {{"p_id", "8"}, {"pn_id", "28"}};
    show(kit::Json::array({odd, bare}));
    ASSERT_TRUE(cell(0) && cell(1));
    // An empty list means none of these values reached the screen as raw text.
    EXPECT_EQ(rawTextsShown(), std::vector<std::string>{});
    EXPECT_TRUE(kit::test::findText(cell(1), "剩余 ")) << "the count is blank, the label stays";
}

TEST_F(ShopCartViewControllerTest, CheckoutNeedsAUserWhoseIdAndTokenAreNotBlank) {
    struct Case {
        kit::Json userid, userToken;
        bool signedIn;
    };
    // Placeholder words, blanks, empty strings and null in either the id or the token send
    // checkout to sign-in; only "7" with "tk" reaches the payment screen.
    const Case cases[] = {
        {"(null)", "tk", false}, {"  ", "tk", false}, {"", "tk", false}, {nullptr, "tk", false},
        {"7", "<null>", false},  {"7", "\t", false},  {"7", "tk", true},
    };
    for (const Case& c : cases) {
        auto& defaults = kit::UserDefaults::standard();
        defaults.set("userid", c.userid);
        defaults.set("userToken", c.userToken);
        show(kit::Json::array({line("1", "2")}));
        cartScreen->submitButtonClick();
        const auto top = stack(tabIndex(*tabs, ShopTab::cart))->topViewController();
        if (c.signedIn)
            EXPECT_TRUE(std::dynamic_pointer_cast<ShopPayViewController>(top)) << c.userid.dump();
        else
            EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(top)) << c.userid.dump();
        // Lets the push finish, answers any dialog it raised with its first button, and pops back
        // so the next case starts from the cart alone.
        advance(1);
        for (const auto& dialog : openDialogs()) answerDialog(dialog->buttonTitleList().front());
        stack(tabIndex(*tabs, ShopTab::cart))->popToRootViewController(false);
    }
}

TEST_F(ShopCartViewControllerTest, RowUnderTheKeyboardLiftsTheListAndComesBack) {
    kit::Json cart = kit::Json::array();
    for (int i = 0; i < 10; ++i) cart.push_back(line(std::to_string(i), "1"));
    show(cart);
    // Row 2 ends at 64 + 2 * 85 + 80 = 314, 50 below the assumed keyboard top of 264.
    cartScreen->textFieldDidBeginEditing(*cell(2)->editNumText());
    advance(1);
    // The offset is the 50-point overlap worked out above, and pushLength keeps that value so the
    // hide notification can undo it.
    EXPECT_DOUBLE_EQ(cartScreen->myTableView()->contentOffset().y, 50);
    EXPECT_DOUBLE_EQ(cartScreen->pushLength(), 50);
    kit::NotificationCenter::defaultCenter().post(kit::Keyboard::willHideNotification);
    advance(1);
    EXPECT_DOUBLE_EQ(cartScreen->myTableView()->contentOffset().y, 0);

    cell(0)->editNumText()->becomeFirstResponder();
    // The height is stored as a formatted double string, so the check compares text, not a number.
    EXPECT_EQ(kit::UserDefaults::standard().string("KeyboardHeight"), "451.000000") << "the keyboard's top edge";
}

}  // namespace

namespace {

TEST_F(ShopCartViewControllerTest, StoredEntriesThatAreNoProductsAreLeftOutAndTheRestStaysEditable) {
    // The number 7 and the null are left out, so the one product line becomes row 0 and index 0 of
    // the cart's lines, and plus raises its count from 2 to 3.
    show(kit::Json::array({7, line("1", "2"), nullptr}));
    ASSERT_TRUE(cell(0));
    kit::test::tap(cell(0)->addNumButton());
    EXPECT_EQ(storedCount(0), "3");
    EXPECT_EQ(cartScreen->totalMoneyLabel()->text(), "￥ 3");
}

}  // namespace
