#pragma once

#include "shop/PayOptions.h"
#include "shop/TopUpAmounts.h"
#include "ui/HeaderedViewController.h"
#include "ui/KeyboardWatch.h"
#include "ui/LoadingView.h"
#include "ui/RecordTableSource.h"
#include "ui/SendingGuard.h"

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/ViewController.h"
#include "net/Answer.h"

#include <memory>
#include <string>
#include <vector>

// Buys coins: an amount from the server's grid (or a free amount), paid through the wallet
// ("zfbPay") or the aggregator (every other type). The server creates the order; a verified
// payment shows "充值成功" and leaves.
class TopUpViewController : public HeaderedViewController {
public:
    static constexpr const char* title = "充值";
    static constexpr const char* missingAmountMessage = "请输入您要充值的金额";
    static constexpr int amountTagBase = 10086;
    static constexpr const char* submitIdentifier = "submitTopUp";

    static std::shared_ptr<TopUpViewController> create();
    TopUpViewController();

    void requestPayOptions();
    void selectMoneyButtonClick(kit::Button& button);
    void submitTopUpClick();

    const TopUpAmounts& moneyArr() const { return moneyArr_; }
    const std::vector<std::string>& payWallArr() const { return payWallArr_; }
    int selectIndex() const { return selectIndex_; }
    int paySelectIndex() const { return paySelectIndex_; }
    const std::string& totalMoney() const { return totalMoney_; }
    bool isRequest() const { return ordering_.isSending(); }
    // Null until the options arrived, and when they offer no free amount.
    const std::shared_ptr<kit::TextField>& moneyText() const { return moneyText_; }
    const std::shared_ptr<kit::View>& topUpBGView() const { return topUpBGView_; }
    const std::shared_ptr<kit::TableView>& myTableView() const { return myTableView_; }

protected:
    void buildContent() override;

private:
    void optionsArrived(const PayOptions* options);
    void initUI();
    void buildAmountPanel(double& panelHeight);
    void buildPayList(double panelHeight);
    void chooseAmount(int index);
    void choosePayWay(int index);
    void textFieldDidBeginEditing();
    void keyboardWillHide();
    void yingchang();
    void requestTopUpOrder(const std::string& amount);
    void orderArrived(const Answer& answer);
    void showTopUpSucceed();

    TopUpAmounts moneyArr_;
    std::vector<std::string> payWallArr_;
    std::string payNoteStr_;
    int selectIndex_ = 0;
    int paySelectIndex_ = 0;
    std::string totalMoney_;
    // The type of the order being created.
    std::string orderType_;
    // A top-up order request is out: one order at a time.
    SendingGuard ordering_;
    PayOptionsRequest optionsRequest_;

    std::shared_ptr<kit::View> topUpBGView_;
    std::vector<std::shared_ptr<kit::Button>> moneyButtons_;
    std::shared_ptr<kit::TextField> moneyText_;
    std::shared_ptr<kit::View> payHeadView_;
    std::shared_ptr<kit::TableView> myTableView_;
    std::shared_ptr<RecordTableSource> payWays_;
    std::shared_ptr<LoadingView> myIndicatorView_;
    kit::Observation topUpSucceedObservation_;
    KeyboardWatch keyboard_;
};
