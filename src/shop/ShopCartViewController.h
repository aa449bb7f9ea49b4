#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "shop/ShopCartCell.h"
#include "ui/HeaderedViewController.h"
#include "ui/KeyboardWatch.h"
#include "ui/RecordTableSource.h"

#include <memory>

// The cart tab's root: the cart with quantity controls, the total and checkout. From its creation
// it follows the cart, so a cart changed elsewhere shows when the tab comes back (the tab shell
// keeps the badge). Every edit changes the shown copy and then the cart.
class ShopCartViewController : public HeaderedViewController {
public:
    // Where the keyboard's top edge is assumed to be before one was announced.
    static constexpr int defaultKeyboardTop = 264;

    ShopCartViewController();
    static std::shared_ptr<ShopCartViewController> create();

    // Shows the stored cart afresh when it changed elsewhere; the tab shell keeps the badge.
    void updateItemBadge();
    void updateTotalMoney();
    void goShoppingClick();
    void submitButtonClick();
    void loginButtonClick();
    void deleteButtonClick(kit::View& control);
    void subNumButtonClick(kit::View& control);
    void addNumButtonClick(kit::View& control);
    void textFieldEditChanged(kit::TextField& field);
    void textFieldDidBeginEditing(kit::TextField& field);

    const kit::Json& shopCartMArr() const { return lines_->records(); }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::View>& noShopView() const { return noShopView_; }
    const std::shared_ptr<kit::View>& totalMoneyView() const { return totalMoneyView_; }
    const std::shared_ptr<kit::Label>& totalMoneyLabel() const { return totalMoneyLabel_; }
    double pushLength() const { return pushLength_; }

protected:
    void buildContent() override;
    void viewWillAppear(bool animated) override;

private:
    void initUI();
    void readStoredCart();
    void bindLine(ShopCartCell& cell, const kit::Json& line);
    // The cart line a row's control belongs to; -1 when it is not in a shown row.
    int lineOf(const kit::View& control) const;
    // The line with its `shopNum` set to `count`, stored and shown.
    void changeCount(int index, int count);
    void keyboardWillShow(const kit::Json& info);
    void keyboardWillHide();

    // The cart lines as shown (shopCartMArr), one row each.
    std::shared_ptr<RecordTableSource> lines_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<kit::View> noShopView_;
    std::shared_ptr<kit::View> totalMoneyView_;
    std::shared_ptr<kit::Label> totalMoneyLabel_;
    double pushLength_ = 0;
    kit::Observation cartObservation_;
    KeyboardWatch keyboard_;
};
