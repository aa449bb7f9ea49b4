/*
 * Runs a top-up from options to payment. buildContent asks for the pay options, and optionsArrived
 * builds the amount panel and the pay-way list once. submitTopUpClick turns the chosen entry into
 * an amount, and requestTopUpOrder asks the server for an order, which orderArrived hands to the
 * wallet or the aggregator. The success notice comes back through showTopUpSucceed. selectIndex_
 * and paySelectIndex_ hold the chosen amount and pay way, and ordering_ allows one order request
 * at a time.
 */
#include "shop/TopUpViewController.h"

#include "kit/ui/WeakAction.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/SignedInUser.h"
#include "shop/AggregatorPayment.h"
#include "shop/AwaitedOrders.h"
#include "shop/PayNoteFooter.h"
#include "shop/PayWayCell.h"
#include "shop/PaymentReactions.h"
#include "shop/ShopNotifications.h"
#include "shop/TopUpSucceeded.h"
#include "shop/WalletPayment.h"
#include "ui/CustomDialogView.h"
#include "ui/ScreenHeader.h"
#include "ui/Style.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/services/AggregatorClient.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"

namespace {

constexpr double kRowHeight = 45;
// The one pay type that goes to the wallet; every other type in payWallArr_ goes to the
// aggregator.
constexpr const char* kWalletType = "zfbPay";

}  // namespace

std::shared_ptr<TopUpViewController> TopUpViewController::create() { return std::make_shared<TopUpViewController>(); }

TopUpViewController::TopUpViewController()
    : HeaderedViewController({.title = title, .background = kit::Color::white()}) {
    setHidesBottomBarWhenPushed(true);
}

void TopUpViewController::buildContent() {
    const kit::Rect screen = kit::Screen::main().bounds();
    topUpBGView_ = kit::View::create({0, ScreenHeader::height, screen.width, screen.height - ScreenHeader::height});
    topUpBGView_->addTapRecognizer(kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::yingchang));
    topUpBGView_->setIdentifier("topUpBackground");  // shows nothing; a tap there puts the keyboard away
    view()->addSubview(topUpBGView_);
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    ordering_.use(myIndicatorView_, {});  // the top-up screen stays usable while it waits
    requestPayOptions();
    // When the keyboard goes, keyboardWillHide settles the free amount's text.
    keyboard_.follow(shared_from_this(), {},
                     kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::keyboardWillHide));
    // The observation is a member, so it ends with the screen; the action holds the screen only
    // weakly.
    topUpSucceedObservation_ = kit::NotificationCenter::defaultCenter().observe(
        ShopNotifications::topUpSucceedShow,
        kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::showTopUpSucceed));
    // The aggregator client gets its app id here, before any order could reach it.
    kit::AggregatorClient::shared().setAppId(AppConfig::paymentKey("IapppayAppID"), "1");
}

void TopUpViewController::requestPayOptions() {
    // Options go to optionsArrived; when the request fails, leftItemClick runs instead.
    optionsRequest_.start(myIndicatorView_,
                          kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::optionsArrived),
                          kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::leftItemClick));
}

void TopUpViewController::optionsArrived(const PayOptions* options) {
    // A missing answer is ignored, and so is a second answer once the table exists, so the panel
    // and list are never built twice.
    if (!options || myTableView_) return;
    moneyArr_ = TopUpAmounts(options->moneyArr);
    payWallArr_ = options->payWallArr;
    payNoteStr_ = options->payNoteStr;
    initUI();
}

void TopUpViewController::initUI() {
    // buildAmountPanel fills in panelHeight, and buildPayList needs it to place the table below
    // the panel, so the two run in this order.
    double panelHeight = 0;
    buildAmountPanel(panelHeight);
    buildPayList(panelHeight);
    const kit::Rect screen = kit::Screen::main().bounds();
    auto submit = kit::Button::create({(screen.width - 301) / 2, screen.height - 46, 301, 42});
    submit->setImage("submitLongBtn");
    submit->setImageText("立即充值");
    submit->setIdentifier(submitIdentifier);
    submit->onTap = kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::submitTopUpClick);
    view()->insertSubview(submit, view()->subviews().size() - 1);  // under the busy indicator
}

void TopUpViewController::buildAmountPanel(double& panelHeight) {
    const double width = kit::Screen::main().width();
    const double s = scaled(1);  // one design point on this screen
    panelHeight = moneyArr_.panelHeight(s);
    auto panel = kit::View::create({0, 0, width, panelHeight});
    panel->setBackgroundColor(kit::Color::rgb(236, 236, 236));
    panel->addTapRecognizer(kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::yingchang));
    auto caption = kit::Label::create({10, scaled(8), 200, scaled(20)}, "1、选择充值金额");
    caption->setFont(kit::Font::system(15));
    panel->addSubview(caption);
    for (int i = 0; i < moneyArr_.count(); ++i) {
        const kit::Rect frame = TopUpAmounts::buttonFrame(i, width, s);
        // The free entry's button gets no title: the text field laid over the same frame shows the
        // typed amount.
        auto button = kit::Button::create(frame, moneyArr_.isFree(i) ? "" : moneyArr_.entries()[size_t(i)]);
        // Entry 0 starts selected, matching the selectIndex_ = 0 set after the loop.
        button->setBackgroundImage(i == 0 ? "selectedBox" : "noselectedBox");
        button->setTitleFont(kit::Font::system(12));
        button->setTitleColor(kit::Color::black());
        // The tag is amountTagBase plus the index, so selectMoneyButtonClick can get the entry
        // back: tag 10088 is entry 2.
        button->setTag(amountTagBase + i);
        button->onTap = kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::selectMoneyButtonClick);
        panel->addSubview(button);
        moneyButtons_.push_back(button);
        // Only the free entry gets a text field. freeIndex_ holds the first "other", so there is
        // at most one.
        if (!moneyArr_.isFree(i)) continue;
        moneyText_ = kit::TextField::create(frame);
        moneyText_->setPlaceholder("其他金额");
        moneyText_->setIdentifier("otherAmount");
        moneyText_->setFont(kit::Font::system(12));
        moneyText_->setKeyboardType(kit::KeyboardType::NumberPad);
        moneyText_->setTextAlignment(kit::TextAlignment::Center);
        moneyText_->setReturnKeyType(kit::ReturnKeyType::Done);
        moneyText_->onDidBeginEditing =
            kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::textFieldDidBeginEditing);
        moneyText_->resignOnReturn();
        panel->addSubview(moneyText_);
    }
    selectIndex_ = 0;
    topUpBGView_->addSubview(panel);
}

void TopUpViewController::buildPayList(double panelHeight) {
    const kit::Rect screen = kit::Screen::main().bounds();
    myTableView_ = kit::TableView::create({0, panelHeight + 6, screen.width, screen.height - 55 - panelHeight});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    myTableView_->setRowHeight(kRowHeight);
    myTableView_->setSectionHeaderHeight(kRowHeight);

    payHeadView_ = kit::View::create({0, 0, screen.width, kRowHeight});
    payHeadView_->setBackgroundColor(kit::Color::white());
    auto caption = kit::Label::create({10, 7.5, 200, 30}, "2、选择支付方式");
    caption->setFont(kit::Font::system(15));
    payHeadView_->addSubview(caption);
    payHeadView_->addTapRecognizer(kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::yingchang));

    auto footer = PayNoteFooter::create(payNoteStr_, screen.width);
    auto line = kit::View::create({0, 0, screen.width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    footer->addSubview(line);
    footer->addTapRecognizer(kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::yingchang));
    myTableView_->setTableFooterView(footer);

    paySelectIndex_ = 0;
    const auto self = weakAs<TopUpViewController>();
    // Each row shows the pay type's text and marks itself against paySelectIndex_, which is read
    // when the row is drawn. That way choosePayWay only has to reload section 0.
    payWays_ = std::make_shared<RecordTableSource>(
        PayWayCell::identifier,
        [width = screen.width] {
            return std::make_shared<PayWayCell>(kit::Rect{0, 0, width, kRowHeight});
        },
        kit::weakAction(
            self, [](TopUpViewController& screen, kit::TableViewCell& cell, const kit::Json& type, int row) {
                cell.setBackgroundColor(kit::Color::clear());
                static_cast<PayWayCell&>(cell).setShopPayCellInfo(row, screen.paySelectIndex_, kit::textOf(type));
            }));
    // The rows are the pay types in server order, so a row index is also an index into
    // payWallArr_.
    payWays_->records() = payWallArr_;
    payWays_->setSectionHeader(payHeadView_);
    payWays_->onSelect = kit::weakAction(
        self, [](TopUpViewController& screen, const kit::Json&, int index) { screen.choosePayWay(index); });
    payWays_->attach(*myTableView_);
    topUpBGView_->addSubview(myTableView_);
    myTableView_->reloadData();
}

void TopUpViewController::selectMoneyButtonClick(kit::Button& button) {
    // The keyboard goes away before the selection moves to the tapped entry.
    view()->endEditing();
    chooseAmount(button.tag() - amountTagBase);
}

void TopUpViewController::chooseAmount(int index) {
    // Indexes outside the buttons are ignored. selectIndex_ always names a built button, because
    // buildAmountPanel reset it to 0.
    if (index < 0 || index >= static_cast<int>(moneyButtons_.size())) return;
    moneyButtons_[static_cast<size_t>(selectIndex_)]->setBackgroundImage("noselectedBox");
    moneyButtons_[static_cast<size_t>(index)]->setBackgroundImage("selectedBox");
    selectIndex_ = index;
}

void TopUpViewController::choosePayWay(int index) {
    view()->endEditing();
    paySelectIndex_ = index;
    myTableView_->reloadSections({0});
}

void TopUpViewController::textFieldDidBeginEditing() {
    // Starting to type selects the free entry, so the typed amount is what gets sent.
    if (auto free = moneyArr_.freeIndex()) chooseAmount(*free);
}

void TopUpViewController::keyboardWillHide() {
    // Empty, zero or negative text becomes "1", so the field never keeps an amount that submit
    // would refuse.
    if (moneyText_) moneyText_->setText(TopUpAmounts::settledFreeAmount(moneyText_->text()));
}

void TopUpViewController::yingchang() { view()->endEditing(); }

void TopUpViewController::submitTopUpClick() {
    // Nothing is sent while a request is out, or before options brought entries and pay types.
    if (ordering_.isSending() || moneyArr_.count() == 0 || payWallArr_.empty()) return;
    // With no free field the typed text is empty; it is read only when the selected entry is the
    // free one.
    const auto amount = moneyArr_.amount(selectIndex_, moneyText_ ? moneyText_->text() : "");
    if (!amount) {
        CustomDialogView::create("温馨提示", missingAmountMessage, {"确定"})->showWithCompletion({});
        return;
    }
    view()->endEditing();
    requestTopUpOrder(*amount);
}

void TopUpViewController::requestTopUpOrder(const std::string& amount) {
    // begin() makes isRequest() true until orderArrived calls end(). totalMoney_ and orderType_
    // record this order's amount and type, and the answer is read against them.
    ordering_.begin();
    totalMoney_ = amount;
    // paySelectIndex_ is a row of payWallArr_, and the empty case was turned away in
    // submitTopUpClick.
    orderType_ = payWallArr_[static_cast<size_t>(paySelectIndex_)];
    SignedRequest::send(
        endpoints::PAY_TOPUP,
        {.values = {{"u_id", SignedInUser::useridText()}, {"money", totalMoney_}, {"type", orderType_}}},
        kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::orderArrived));
}

void TopUpViewController::orderArrived(const Answer& reply) {
    const kit::Json* answer = reply.json();
    // The guard ends before the answer is checked, so a failed or refused order lets the user
    // submit again.
    ordering_.end();
    if (!PaymentReactions::isOrderCreated(answer)) return;
    const std::string orderNumber = AwaitedOrders::orderNumberOf(*answer);
    // The result is taken even when the user has left this screen meanwhile: the coins are added
    // all the same, and the success shows over the tabs then. The handlers need nothing of the
    // screen.
    if (orderType_ == kWalletType)
        WalletPayment::handOver(
            *answer, totalMoney_, PaymentKind::topUp, kit::Json(), [orderNumber](const kit::Json& dictionary) {
                // The wallet's result is judged against the number of this very order, not against
                // whatever was sent last.
                PaymentReactions::walletResult(dictionary, PaymentReactions::WalletListener::topUp, orderNumber);
            });
    else
        AggregatorPayment::handOver(*answer, totalMoney_, PaymentKind::topUp, kit::Json(),
                                    [orderNumber](int status, const kit::Json& result) {
                                        PaymentReactions::aggregatorResult(status, result, orderNumber);
                                    });
}

void TopUpViewController::showTopUpSucceed() {
    // Off its stack (left, yet still held) this screen is not where the user is: the tab
    // shell's taker shows the success instead.
    if (!navigationController()) return;
    // Closing the dialog runs leftItemClick, which leaves the top-up screen.
    TopUpSucceeded::show(kit::weakAction(weakAs<TopUpViewController>(), &TopUpViewController::leftItemClick));
}
