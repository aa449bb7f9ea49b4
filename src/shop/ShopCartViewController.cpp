/*
 * Shows the stored cart as a table of lines with quantity controls, a total bar and a checkout
 * button. The constructor sets up the row source and subscribes to cart changes. The source's cell
 * factory and binder (bindLine) wire each row's buttons and quantity field back to this
 * controller. buildContent then reads the cart and builds the views. Every quantity edit changes
 * the shown records first and then Cart::shared() at the same index, so both keep the same order.
 * The keyboard handlers share pushLength_: focusing a field scrolls the table up by it, and hiding
 * the keyboard scrolls it back.
 */
#include "shop/ShopCartViewController.h"

#include "session/AppConfig.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "shop/ShopPayViewController.h"
#include "signin/LoginViewController.h"
#include "ui/ShopTab.h"
#include "ui/Style.h"
#include "ui/StyledLabel.h"

#include "kit/foundation/Format.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/WeakAction.h"

#include <fmt/format.h>

namespace {}  // namespace

ShopCartViewController::ShopCartViewController()
    : HeaderedViewController({.title = "购物车", .background = Palette::screenBackground(), .tabRoot = true}),
      lines_(std::make_shared<RecordTableSource>(
          ShopCartCell::identifier,
          [this] {
              // The cell width follows the table's frame, so this factory can only run once initUI
              // has created myTableView_. Its height of scaled(85) matches the row height set in
              // initUI.
              return std::make_shared<ShopCartCell>(kit::Rect{0, 0, myTableView_->frame().width, scaled(85)});
          },
          [this](kit::TableViewCell& cell, const kit::Json& line, int) {
              bindLine(static_cast<ShopCartCell&>(cell), line);
          })),
      cartObservation_(Cart::shared().observe([this] { updateItemBadge(); })) {
    // Tapping a row only ends editing; rows open nothing.
    lines_->onSelect = [this](const kit::Json&, int) { view()->endEditing(); };
}

std::shared_ptr<ShopCartViewController> ShopCartViewController::create() {
    return std::make_shared<ShopCartViewController>();
}

void ShopCartViewController::buildContent() {
    // The records must be filled before initUI, which computes the total and the empty view's
    // state from them.
    readStoredCart();
    initUI();
    // keyboardWillShow records where the keyboard's top lies so textFieldDidBeginEditing can lift
    // a row above it. keyboardWillHide undoes that lift.
    keyboard_.follow(
        shared_from_this(), [this](const kit::Json& info) { keyboardWillShow(info); }, [this] { keyboardWillHide(); });
    view()->addTapRecognizer(kit::weakAction(view(), &kit::View::endEditing));
}

void ShopCartViewController::initUI() {
    const double width = kit::Screen::main().width();
    const double height = kit::Screen::main().height();
    myTableView_ = kit::TableView::create({scaled(5), ScreenHeader::height, width - scaled(10), height - 174});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    view()->addSubview(myTableView_);

    const kit::Rect list = myTableView_->frame();
    // The empty-cart panel is 119 by 175: a 129-high image, then a 40-high button at y 135. It is
    // centred in the table, so on a 310 by 500 list it sits at (95.5, 162.5).
    noShopView_ = kit::View::create({(list.width - 119) / 2, (list.height - 175) / 2, 119, 175});
    noShopView_->addSubview(kit::ImageView::create({0, 0, 119, 129}, "gouwuchekong_bg"));
    auto goShopping = kit::Button::create({0, 135, 119, 40}, "去逛逛");
    goShopping->setBackgroundImage("buttonbgImage");
    goShopping->setBackgroundImage("buttonbgImage_s", kit::Button::State::Highlighted);
    goShopping->setTitleFont(kit::Font::bold(15));
    goShopping->onTap = kit::weakAction(weakAs<ShopCartViewController>(), &ShopCartViewController::goShoppingClick);
    noShopView_->addSubview(goShopping);
    myTableView_->addSubview(noShopView_);

    totalMoneyView_ = kit::View::create({0, height - 110, width, 60});
    totalMoneyView_->setBackgroundColor(kit::Color::white());
    auto line = kit::View::create({0, 0, width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    totalMoneyView_->addSubview(line);
    auto sumTitle = styledLabel({20, 20, 43, 20}, kit::Font::system(14), kit::Color::black(0.6), "合计：");
    totalMoneyView_->addSubview(sumTitle);
    totalMoneyLabel_ = styledLabel({60, 20, 100, 20}, kit::Font::system(14), Palette::amountRed());
    totalMoneyView_->addSubview(totalMoneyLabel_);
    // Called once both totalMoneyLabel_ and totalMoneyView_ exist, because updateTotalMoney skips
    // whichever one is still null.
    updateTotalMoney();
    auto submit = kit::Button::create({width - 125, 9, 119, 43}, "去结算");
    submit->setBackgroundColor(Palette::buttonRed());
    submit->setTitleFont(kit::Font::bold(16));
    submit->setCornerRadius(5);
    submit->onTap = kit::weakAction(weakAs<ShopCartViewController>(), &ShopCartViewController::submitButtonClick);
    totalMoneyView_->addSubview(submit);
    view()->addSubview(totalMoneyView_);

    myTableView_->setRowHeight(scaled(85));
    // noShopView_ is handed to the source as its empty view. It is also a subview of the table, so
    // it scrolls with it.
    lines_->setEmptyView(noShopView_);
    lines_->attach(*myTableView_);
    myTableView_->reloadData();
}

void ShopCartViewController::viewWillAppear(bool) {
    // Before buildContent there is no table and nothing to refresh, and buildContent reads the
    // cart itself. After that, each return to the tab rereads the cart so lines changed elsewhere
    // show.
    if (myTableView_) {
        readStoredCart();
        myTableView_->reloadData();
        updateTotalMoney();
    }
}

// Replaces the shown copy wholesale, so indices in the shown copy and in the cart match again.
void ShopCartViewController::readStoredCart() { lines_->records() = Cart::shared().lines(); }

void ShopCartViewController::updateItemBadge() {
    const kit::Json stored = Cart::shared().lines();
    // An edit made here is shown already; a cart changed elsewhere is shown afresh.
    if (myTableView_ && stored != shopCartMArr()) {
        lines_->records() = stored;
        myTableView_->reloadData();
        updateTotalMoney();
    }
}

void ShopCartViewController::updateTotalMoney() {
    // Cart::totalShares is computed over the shown lines and formatted as a whole number.
    const int total = Cart::totalShares(shopCartMArr());
    if (totalMoneyLabel_) totalMoneyLabel_->setText(kit::format("￥ %d", total));
    // The total and checkout show only over lines.
    if (totalMoneyView_) totalMoneyView_->setHidden(shopCartMArr().empty());
}

void ShopCartViewController::goShoppingClick() {
    if (auto tabs = tabBarController()) selectTab(*tabs, ShopTab::allProducts);
}

void ShopCartViewController::submitButtonClick() {
    // An empty cart checks out nothing. A signed-out user is sent to log in instead of to payment,
    // and the cart stays as it is.
    if (shopCartMArr().empty()) return;
    if (!SignedInUser::isSignedIn()) return loginButtonClick();
    if (auto stack = navigationController()) stack->pushViewController(ShopPayViewController::create(), true);
}

void ShopCartViewController::loginButtonClick() {
    if (auto stack = navigationController()) stack->pushViewController(LoginViewController::create(), true);
}

int ShopCartViewController::lineOf(const kit::View& control) const {
    if (!myTableView_) return -1;
    const auto indexPath = myTableView_->indexPathForCell(control);
    // Any row outside the records yields -1, so every caller checks for -1 and may then index
    // records() directly.
    if (!indexPath || indexPath->row < 0 || static_cast<size_t>(indexPath->row) >= shopCartMArr().size()) return -1;
    return indexPath->row;
}

void ShopCartViewController::changeCount(int index, int count) {
    // The shown record changes before the cart. If the cart notifies its observer, updateItemBadge
    // then finds the two equal and skips a full reload.
    lines_->records()[static_cast<size_t>(index)]["shopNum"] = std::to_string(count);
    Cart::shared().setShares(static_cast<size_t>(index), std::to_string(count));
    const kit::IndexPath row{0, index};
    if (auto cell = myTableView_->cellForRow(row))
        if (auto field = std::dynamic_pointer_cast<kit::TextField>(cell->viewWithTag(ShopCartCell::quantityTag)))
            field->setText(std::to_string(count));
    myTableView_->reloadRows({row});
    updateTotalMoney();
}

void ShopCartViewController::subNumButtonClick(kit::View& control) {
    view()->endEditing();
    const int index = lineOf(control);
    if (index < 0) return;
    // shopNum is stored as text, so "3" reads as 3 and minus stores "2".
    const int count = kit::intValue(kit::textOf(lines_->records()[static_cast<size_t>(index)], "shopNum"));
    // A line at 1 (or a stored 0 or less) goes no lower: a share count below 1 never reaches an order.
    if (count <= 1) return;
    changeCount(index, count - 1);
}

void ShopCartViewController::addNumButtonClick(kit::View& control) {
    view()->endEditing();
    const int index = lineOf(control);
    if (index < 0) return;
    const kit::Json& line = lines_->records()[static_cast<size_t>(index)];
    const int count = kit::intValue(kit::textOf(line, "shopNum"));
    // At or beyond the open shares or the purchase maximum plus does nothing, also for a line
    // that was put in the cart above them.
    if (count >= kit::intValue(kit::textOf(line, "re_num")) || count >= AppConfig::buyMAX()) return;
    changeCount(index, count + 1);
}

void ShopCartViewController::textFieldEditChanged(kit::TextField& field) {
    const int index = lineOf(field);
    if (index < 0) return;
    kit::Json& line = lines_->records()[static_cast<size_t>(index)];
    // The typed count is clamped in three steps: to the line's re_num, then to
    // AppConfig::buyMAX(), then up to 1. For example, with re_num 20 and a maximum of 10, typing
    // 50 becomes 20 and then 10, while typing 0 becomes 1.
    if (kit::intValue(field.text()) > kit::intValue(kit::textOf(line, "re_num")))
        field.setText(kit::textOf(line, "re_num"));
    const int most = AppConfig::buyMAX();
    const int typed = kit::intValue(field.text());
    field.setText(std::to_string(typed > most ? most : typed));
    if (kit::intValue(field.text()) <= 0) field.setText("1");
    // Unlike changeCount, this path reloads no row, so the field being typed in is left in place.
    line["shopNum"] = field.text();
    Cart::shared().setShares(static_cast<size_t>(index), field.text());
    updateTotalMoney();
}

void ShopCartViewController::deleteButtonClick(kit::View& control) {
    view()->endEditing();
    const int index = lineOf(control);
    if (index < 0) return;
    // The shown copy and the cart drop the same index, keeping positions aligned. The full reload
    // renumbers the rows below and shows the empty view once the last line is gone.
    lines_->records().erase(static_cast<size_t>(index));
    Cart::shared().remove(static_cast<size_t>(index));
    myTableView_->reloadData();
    updateTotalMoney();
}

void ShopCartViewController::textFieldDidBeginEditing(kit::TextField& field) {
    const auto indexPath = myTableView_->indexPathForCell(field);
    if (!indexPath) return;
    const auto cell = myTableView_->cellForRow(*indexPath);
    if (!cell) return;
    // The row's lower edge is taken as its top in the screen view plus scaled(30) + scaled(50).
    // For example, a top of 400 with those terms at 30 and 50 gives 480; against a keyboard top of
    // 264 the table scrolls up by 216.
    const double top = myTableView_->convertRect(cell->frame(), view().get()).y;
    const double bottom = top + scaled(30) + scaled(50);
    int limit = kit::intValue(kit::UserDefaults::standard().string("KeyboardHeight"));
    // A stored value that reads as 0 falls back to defaultKeyboardTop.
    if (limit == 0) limit = defaultKeyboardTop;
    if (bottom <= limit) return;
    const double lift = bottom - limit;
    auto table = myTableView_;
    kit::View::animate(0.3, [table, lift] { table->setContentOffset({0, table->contentOffset().y + lift}); });
    // Remembered so keyboardWillHide scrolls back by the same amount.
    pushLength_ = lift;
}

void ShopCartViewController::keyboardWillShow(const kit::Json& info) {
    // Takes y from the info's frame object, or 0 when there is none, and stores it as text under
    // KeyboardHeight.
    const double top = info.contains("frame") && info["frame"].is_object() ? info["frame"].value("y", 0.0) : 0.0;
    auto& defaults = kit::UserDefaults::standard();
    defaults.set("KeyboardHeight", fmt::format("{:f}", top));
    defaults.synchronize();
}

void ShopCartViewController::keyboardWillHide() {
    // There is nothing to undo when no lift was applied or the table was never built.
    if (pushLength_ == 0 || !myTableView_) return;
    auto table = myTableView_;
    const double lift = pushLength_;
    kit::View::animate(0.3, [table, lift] { table->setContentOffset({0, table->contentOffset().y - lift}); });
    pushLength_ = 0;
}

void ShopCartViewController::bindLine(ShopCartCell& cell, const kit::Json& line) {
    // Runs for every row shown, reused cells included, so each handler is reassigned here. The
    // handlers find their line through lineOf at tap time, so they stay correct after earlier rows
    // are deleted.
    cell.setShopCartInfo(line);
    const auto weak = weakAs<ShopCartViewController>();
    cell.deleteButton()->onTap = kit::weakAction(weak, &ShopCartViewController::deleteButtonClick);
    cell.subNumButton()->onTap = kit::weakAction(weak, &ShopCartViewController::subNumButtonClick);
    cell.addNumButton()->onTap = kit::weakAction(weak, &ShopCartViewController::addNumButtonClick);
    const std::weak_ptr<kit::TextField> field = cell.editNumText();
    cell.editNumText()->onEditingChanged = kit::weakAction(weak, &ShopCartViewController::textFieldEditChanged, field);
    cell.editNumText()->onDidBeginEditing =
        kit::weakAction(weak, &ShopCartViewController::textFieldDidBeginEditing, field);
    cell.editNumText()->resignOnReturn();
}
