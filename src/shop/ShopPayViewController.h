#pragma once

#include "shop/PayOptions.h"
#include "shop/PaySectionHeader.h"
#include "shop/PaySplit.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/net/JsonResult.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"
#include "ui/LoadingView.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>
#include <vector>

// Pays for the stored cart: the coin part from the user's balance, the rest through the chosen
// channel (wallet or aggregator). The server creates the order; a verified payment (or an order
// the coins cover) ends in the success dialog, which leads to the purchase records (in this
// screen's place) or back to shopping. A paid screen is spent: it shows no order, no balance and
// no pay button, and never orders again. When another order is paid, the tab shell's taker takes
// the shares that order bought out of this screen's lines, as out of the cart, so that they are
// never paid twice (a screen left with none is spent), and has the screen in front show that
// success at once.
class ShopPayViewController : public HeaderedViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
public:
    static constexpr const char* reducedPayNote =
        "每支付1元购买澜拾网盘空间，系统将会赠送1个夺宝币（即一次抽奖机会），网盘空间将在支付成功后实时增加，支付的款项"
        "将无法退回。";

    ShopPayViewController();
    static std::shared_ptr<ShopPayViewController> create();

    void requestPayOptions();
    void setupPayView();
    void updateTotalMoney();
    void balanceButtonClick();
    void submitButtonClick();
    void startJdPay() {}
    void leftItemClick() override;

    const kit::Json& shopPayMArr() const { return shopPayMArr_; }
    const std::vector<std::string>& payWallArr() const { return payWallArr_; }
    const std::string& payNoteStr() const { return payNoteStr_; }
    int selectIndex() const { return selectIndex_; }
    const PaySplit& split() const { return split_; }
    bool isBalancePay() const { return isBalancePay_; }
    bool isRequest() const { return ordering_.isSending(); }
    bool isPaid() const { return isPaid_; }
    // Whether this screen handed over the order `orderNumber`: only that order's success is its own.
    bool handedOver(const std::string& orderNumber) const;
    // Another order paid what it bought (null: the whole cart): those shares are no longer sold here.
    void takeOutBought(const kit::Json& bought);
    // The success dialog of `notice` over this screen; its buttons lead on from here.
    void showSuccess(const kit::Json& notice);
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<kit::Label>& totalMoneyLabel() const { return totalMoneyLabel_; }
    const std::shared_ptr<kit::Label>& payTotalLabel() const { return payHeadView_->amountLabel(); }
    const std::shared_ptr<kit::Label>& headTotalLabel() const { return tableHeadView_->amountLabel(); }

    int numberOfSections(kit::TableView& table) override;
    int numberOfRows(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    double heightForHeader(kit::TableView& table, int section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, int section) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void buildContent() override;

private:
    enum class Channel { wallet, aggregator };
    // An order as it was sent: what it buys and how it is paid, whatever the screen shows since.
    struct SentOrder {
        kit::Json bought;
        PaySplit split;
    };
    // An order the server created for this screen, and the coins it takes.
    struct CreatedOrder {
        std::string number;
        int coins = 0;
    };

    void initUI();
    void buildHeaders();
    int storedBalance() const;
    // The split as the coin switch says.
    void recomputeSplit();
    bool hasCoinRow() const;
    void optionsArrived(const PayOptions* options);
    void requestOrder(Channel channel);
    void orderAnswered(Channel channel, const SentOrder& sent, const Answer& answer);
    // The success of a purchase this screen handed over.
    void paySucceed(const kit::Json& notice);
    void openRecords();
    void continueShopping();
    // What a paid screen keeps: nothing of the order it paid, and nothing to pay.
    void clearPaidOrder();

    kit::Json shopPayMArr_ = kit::Json::array();
    std::vector<std::string> payWallArr_;
    std::string payNoteStr_;
    int selectIndex_ = 0;
    PaySplit split_;
    bool isBalancePay_ = true;
    SendingGuard ordering_;
    bool isPaid_ = false;
    // The orders this screen created, each settled by its own result (a retry creates another).
    std::vector<CreatedOrder> handedOver_;
    // This screen's own options request (a screen left meanwhile never blocks another).
    PayOptionsRequest optionsRequest_;

    std::shared_ptr<kit::TableView> myTableView_;
    // The goods' and the payment types' section headers.
    std::shared_ptr<PaySectionHeader> tableHeadView_;
    std::shared_ptr<PaySectionHeader> payHeadView_;
    std::shared_ptr<kit::Label> totalMoneyLabel_;
    std::shared_ptr<kit::View> bottomBar_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    kit::Observation paySucceedObservation_;
};
