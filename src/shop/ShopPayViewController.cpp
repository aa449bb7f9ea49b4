/*
 * Runs the payment step for the cart. It lists the cart's lines, an optional coin row and the
 * payment channels, splits the total between coins and a channel, creates the order on the server
 * and hands the channel part to the wallet or aggregator payment. Pay options come first, or are
 * fixed in reduced mode; only then does setupPayView read the cart and build the bottom bar. Each
 * created order is kept in handedOver_ with the coins it took. A PaySucceedNotification for one of
 * these orders spends those coins, clears the screen and shows the success dialog.
 */
#include "shop/ShopPayViewController.h"

#include "kit/ui/WeakAction.h"
#include "net/ServerHosts.h"
#include "net/SignedRequest.h"
#include "session/AppConfig.h"
#include "session/Cart.h"
#include "session/SignedInUser.h"
#include "shop/AggregatorPayment.h"
#include "shop/AwaitedOrders.h"
#include "shop/BalancePayCell.h"
#include "shop/IndentViewController.h"
#include "shop/PayNoteFooter.h"
#include "shop/PayWayCell.h"
#include "shop/PaymentReactions.h"
#include "shop/PurchaseSucceeded.h"
#include "shop/ShopNotifications.h"
#include "shop/ShopPayCell.h"
#include "shop/WalletPayment.h"
#include "ui/ShopTab.h"
#include "ui/Style.h"
#include "ui/TextMarker.h"

#include "kit/foundation/Format.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TabBarController.h"

#include <algorithm>

ShopPayViewController::ShopPayViewController()
    : HeaderedViewController({.title = "支付订单", .background = Palette::screenBackground()}),
      paySucceedObservation_(kit::NotificationCenter::defaultCenter().observe(
          ShopNotifications::PaySucceedNotification, [this](const kit::Json& notice) { paySucceed(notice); })) {
    setHidesBottomBarWhenPushed(true);
}

std::shared_ptr<ShopPayViewController> ShopPayViewController::create() {
    return std::make_shared<ShopPayViewController>();
}

void ShopPayViewController::buildContent() {
    initUI();
    myIndicatorView_ = LoadingView::create();
    view()->addSubview(myIndicatorView_);
    // ordering_ guards order creation: requestOrder begins it, orderAnswered ends it, and the
    // indicator covers the screen meanwhile.
    ordering_.use(myIndicatorView_, {.screen = view()});
    // Reduced mode skips the options request and offers only zfbPay with the fixed note.
    if (AppConfig::isReducedMode()) {
        payWallArr_ = {"zfbPay"};
        payNoteStr_ = reducedPayNote;
        setupPayView();
        // setupPayView reloads nothing itself, so each caller reloads afterwards.
        myTableView_->reloadData();
    } else {
        requestPayOptions();
    }
}

void ShopPayViewController::initUI() {
    const auto& screen = kit::Screen::main();
    myTableView_ = kit::TableView::create({0, 64, screen.width(), screen.height() - 124});
    myTableView_->setBackgroundColor(kit::Color::clear());
    myTableView_->setShowsVerticalScrollIndicator(false);
    myTableView_->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    view()->addSubview(myTableView_);
    buildHeaders();
    // This screen itself serves as the table's data source and delegate.
    const auto me = weakAs<ShopPayViewController>();
    myTableView_->setDataSource(me);
    myTableView_->setDelegate(me);
}

void ShopPayViewController::buildHeaders() {
    const double width = kit::Screen::main().width();
    // Either header's fold toggle reloads the table, because the row counts read isFolded on every
    // pass.
    const auto reload = kit::weakAction(myTableView_, &kit::TableView::reloadData);
    tableHeadView_ = PaySectionHeader::create(width, "商品合计", 100);
    tableHeadView_->amountLabel()->setFont(kit::Font::bold(scaledNarrow(14)));
    tableHeadView_->onToggle = reload;
    payHeadView_ = PaySectionHeader::create(width, "其他支付方式", 200);
    payHeadView_->amountLabel()->setFont(kit::Font::system(scaledNarrow(14)));
    payHeadView_->amountLabel()->setTextColor(Palette::amountRed());
    payHeadView_->onToggle = reload;
    auto line = kit::View::create({0, 0, width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    payHeadView_->addSubview(line);
}

int ShopPayViewController::storedBalance() const { return SignedInUser::money(); }

bool ShopPayViewController::hasCoinRow() const { return !AppConfig::isReducedMode(); }

void ShopPayViewController::requestPayOptions() {
    // optionsArrived receives the options; the other action, leftItemClick, pops back to the
    // stack's root.
    optionsRequest_.start(myIndicatorView_,
                          kit::weakAction(weakAs<ShopPayViewController>(), &ShopPayViewController::optionsArrived),
                          kit::weakAction(weakAs<ShopPayViewController>(), &ShopPayViewController::leftItemClick));
}

void ShopPayViewController::optionsArrived(const PayOptions* options) {
    if (!options) return;
    payWallArr_ = options->payWallArr;
    payNoteStr_ = options->payNoteStr;
    setupPayView();
    myTableView_->reloadData();
}

void ShopPayViewController::setupPayView() {
    shopPayMArr_ = Cart::shared().lines();
    // Another order paid the whole cart while the options were out: nothing is left to pay.
    if (shopPayMArr_.empty()) return clearPaidOrder();
    // Coins pay first by default except in reduced mode, where the coin row is hidden and
    // submitButtonClick applies coins anyway.
    isBalancePay_ = !AppConfig::isReducedMode();
    selectIndex_ = 0;
    const int total = Cart::totalShares(shopPayMArr_);
    split_ = isBalancePay_ ? PaySplit::coinsFirst(total, storedBalance()) : PaySplit::channelOnly(total);

    const auto& screen = kit::Screen::main();
    const double width = screen.width();
    myTableView_->setTableFooterView(PayNoteFooter::create(payNoteStr_, width));

    // Any earlier bar is removed first, so only one stays on screen.
    if (bottomBar_) bottomBar_->removeFromSuperview();
    bottomBar_ = kit::View::create({0, screen.height() - 60, width, 60});
    bottomBar_->setBackgroundColor(kit::Color::white());
    auto line = kit::View::create({0, 0, width, 1});
    line->setBackgroundColor(kit::Color::black(0.1));
    bottomBar_->addSubview(line);
    totalMoneyLabel_ = kit::Label::create({scaled(20), 10, width - scaled(140), 40});
    totalMoneyLabel_->setNumberOfLines(2);
    totalMoneyLabel_->setFont(kit::Font::system(scaledNarrow(13)));
    totalMoneyLabel_->setTextColor(kit::Color::black(0.7));
    bottomBar_->addSubview(totalMoneyLabel_);
    // Needs totalMoneyLabel_, created just above, and tableHeadView_, created in initUI.
    updateTotalMoney();
    auto pay = kit::Button::create({width - scaled(110), 9, scaled(100), 43}, "支付");
    pay->setBackgroundColor(Palette::buttonRed());
    pay->setTitleFont(kit::Font::bold(16));
    pay->onTap = kit::weakAction(weakAs<ShopPayViewController>(), &ShopPayViewController::submitButtonClick);
    bottomBar_->addSubview(pay);
    // The indicator was the last subview added in buildContent, so inserting at size() - 1 puts
    // the bar just below it.
    view()->insertSubview(bottomBar_, view()->subviews().size() - 1);  // under the busy indicator
}

void ShopPayViewController::updateTotalMoney() {
    // Shows the whole amount, not the channel part. For example, 3 lines totalling 25 read "共参与 3
    // 件物品，总计：￥ 25", with "￥ 25" in red.
    const std::string amount = kit::format("￥ %d", split_.totalPay);
    totalMoneyLabel_->setAttributedText(
        TextMarker::colorFirst(kit::format("共参与 %lu 件物品，总计：￥ %d", shopPayMArr_.size(), split_.totalPay),
                               amount, kit::Color::red()));
    tableHeadView_->amountLabel()->setText(amount);
}

void ShopPayViewController::recomputeSplit() {
    // Keeps totalPay and redistributes it by the current coin choice and the balance as read now.
    split_ =
        isBalancePay_ ? PaySplit::coinsFirst(split_.totalPay, storedBalance()) : PaySplit::channelOnly(split_.totalPay);
}

void ShopPayViewController::balanceButtonClick() {
    isBalancePay_ = !isBalancePay_;
    recomputeSplit();
    myTableView_->reloadData();
}

void ShopPayViewController::submitButtonClick() {
    // Reduced mode shows no coin row, yet the coins still pay first.
    if (AppConfig::isReducedMode()) split_ = PaySplit::coinsFirst(split_.totalPay, storedBalance());
    // With no channel selected, or none left after payment, nothing is sent.
    if (selectIndex_ < 0 || static_cast<size_t>(selectIndex_) >= payWallArr_.size()) return;
    const std::string& type = payWallArr_[static_cast<size_t>(selectIndex_)];
    // Any channel key other than these three does nothing.
    if (type == "zfbPay")
        requestOrder(Channel::wallet);
    else if (type == "wxPay")
        requestOrder(Channel::aggregator);
    else if (type == "jdPay")
        startJdPay();
}

void ShopPayViewController::requestOrder(Channel channel) {
    // One order at a time, never one for nothing, and never a second for a paid cart.
    if (isPaid_ || split_.totalPay < 1 || !ordering_.begin()) return;

    // Each line becomes a pn_id and shop_num pair, with null for a key the line lacks.
    kit::Json info = kit::Json::array();
    for (const kit::Json& line : shopPayMArr_)
        info.push_back({{"pn_id", line.contains("pn_id") ? line["pn_id"] : kit::Json()},
                        {"shop_num", line.contains("shopNum") ? line["shopNum"] : kit::Json()}});
    // The channel part goes under zfb_pay or ab_pay, depending on the channel, and all amounts are
    // sent as decimal text.
    const kit::Json body = {{"info", info},
                            {"total_pay", std::to_string(split_.totalPay)},
                            {"balance_pay", std::to_string(split_.balancePay)},
                            {channel == Channel::wallet ? "zfb_pay" : "ab_pay", std::to_string(split_.otherPay)},
                            {"u_id", SignedInUser::userid()}};
    // The bought lines and the split are captured as they were sent, so the answer is handled with
    // this order's own amounts.
    SignedRequest::send(channel == Channel::wallet ? endpoints::PAY_ZHIFUBAO : endpoints::PAY_AIBEI, {.body = body},
                        kit::weakAction(weakAs<ShopPayViewController>(), &ShopPayViewController::orderAnswered, channel,
                                        SentOrder{.bought = Cart::boughtBy(shopPayMArr_), .split = split_}));
}

void ShopPayViewController::orderAnswered(Channel channel, const SentOrder& sent, const Answer& reply) {
    // The busy state ends before the reply is checked, so a failed order leaves the screen ready
    // for another try.
    ordering_.end();
    if (!PaymentReactions::isOrderCreated(reply.json())) return;
    const kit::Json& answer = *reply.json();
    const std::string orderNumber = AwaitedOrders::orderNumberOf(answer);
    // Recorded before any payment starts, so paySucceed recognises this order number when its
    // success arrives.
    handedOver_.push_back({.number = orderNumber, .coins = sent.split.balancePay});
    // Only a channel part needs an outside payment. An order paid wholly by coins posts its
    // success at once.
    if (sent.split.otherPay != 0) {
        const std::string amount = std::to_string(sent.split.otherPay);
        // The result is taken even when the user has left this screen meanwhile: the order is
        // paid all the same, and its success (which takes what it bought out of the cart) shows
        // over the tabs then. The handlers need nothing of the screen.
        if (channel == Channel::wallet)
            WalletPayment::handOver(
                answer, amount, PaymentKind::purchase, sent.bought, [orderNumber](const kit::Json& dictionary) {
                    PaymentReactions::walletResult(dictionary, PaymentReactions::WalletListener::purchase, orderNumber);
                });
        else
            AggregatorPayment::handOver(answer, amount, PaymentKind::purchase, sent.bought,
                                        [orderNumber](int status, const kit::Json& result) {
                                            PaymentReactions::aggregatorResult(status, result, orderNumber);
                                        });
        return;
    }
    kit::NotificationCenter::defaultCenter().post(
        ShopNotifications::PaySucceedNotification,
        PurchaseSucceeded::notice(answer.contains("msg") ? answer["msg"] : kit::Json(), orderNumber, sent.bought));
    // In reduced mode, a web page is also opened after the success notice.
    if (AppConfig::isReducedMode())
        kit::Application::shared().openOutsideURL(ServerHosts::webHost() + "/api/web/paysucceed.html");
}

bool ShopPayViewController::handedOver(const std::string& orderNumber) const {
    return std::ranges::find(handedOver_, orderNumber, &CreatedOrder::number) != handedOver_.end();
}

void ShopPayViewController::paySucceed(const kit::Json& notice) {
    // Off its stack (left, yet still held) this screen is not where the user pays: the tab
    // shell's taker shows the success instead. Another order's success the taker brings here.
    if (!navigationController()) return;
    // Only orders this screen created are handled here.
    const auto order = std::ranges::find(handedOver_, PurchaseSucceeded::orderNumberOf(notice), &CreatedOrder::number);
    if (order == handedOver_.end()) return;
    // The coins that order took are off the balance before the profile refresh confirms it, and
    // this screen is spent at once, so its order can never be paid twice.
    SignedInUser::spend(order->coins);
    // The screen may already have been cleared, so it is not cleared twice.
    if (!isPaid_) clearPaidOrder();
    PurchaseSucceeded::takeEffect(notice);
    showSuccess(notice);
}

void ShopPayViewController::showSuccess(const kit::Json& notice) {
    const auto me = weakAs<ShopPayViewController>();
    PurchaseSucceeded::showDialog(notice,
                                  {.continueShopping = kit::weakAction(me, &ShopPayViewController::continueShopping),
                                   .openRecords = kit::weakAction(me, &ShopPayViewController::openRecords)});
}

void ShopPayViewController::takeOutBought(const kit::Json& bought) {
    // Before the options arrive there are no lines yet: they are taken from the cart as it is then.
    if (isPaid_ || !bottomBar_) return;
    // An order that did not say what it bought was a whole cart, this screen's lines among it.
    shopPayMArr_ = bought.is_array() ? Cart::withoutBought(shopPayMArr_, bought) : kit::Json::array();
    if (shopPayMArr_.empty()) return clearPaidOrder();
    // The total is recomputed from the remaining lines, and the split follows from it.
    split_.totalPay = Cart::totalShares(shopPayMArr_);
    recomputeSplit();
    updateTotalMoney();
    myTableView_->reloadData();
}

void ShopPayViewController::clearPaidOrder() {
    isPaid_ = true;
    shopPayMArr_ = kit::Json::array();
    payWallArr_.clear();
    split_ = PaySplit::channelOnly(0);
    // With payWallArr_ emptied, numberOfSections returns 0, so once the footer and bar are gone
    // nothing payable remains on screen.
    myTableView_->setTableFooterView(nullptr);
    if (bottomBar_) bottomBar_->removeFromSuperview();
    bottomBar_.reset();
    myTableView_->reloadData();
}

void ShopPayViewController::openRecords() {
    // The records take this screen's place: going back from them leads to the cart, which holds
    // whatever is left to pay, and never to a paid screen.
    if (auto stack = navigationController()) {
        auto screens = stack->viewControllers();
        // This screen is removed and the records screen is appended at the top, keeping the
        // screens beneath it.
        std::erase(screens, shared_from_this());
        screens.push_back(IndentViewController::create(PurchaseSucceeded::recordsTitle));
        stack->setViewControllers(std::move(screens), true);
    }
}

void ShopPayViewController::continueShopping() {
    // Taken before leftItemClick pops this screen off the stack.
    auto tabs = tabBarController();
    leftItemClick();
    if (tabs) selectTab(*tabs, ShopTab::allProducts);
}

void ShopPayViewController::leftItemClick() {
    if (auto stack = navigationController()) stack->popToRootViewController(true);
}

// There are no sections until pay options arrive, and none again once paid.
int ShopPayViewController::numberOfSections(kit::TableView&) { return payWallArr_.empty() ? 0 : 2; }

int ShopPayViewController::numberOfRows(kit::TableView&, int section) {
    // Section 0 holds the order lines unless folded, plus the coin row outside reduced mode. For
    // example, 3 unfolded lines give 4 rows; folded, they give 1.
    if (section == 0)
        return (tableHeadView_->isFolded() ? 0 : static_cast<int>(shopPayMArr_.size())) + (hasCoinRow() ? 1 : 0);
    return payHeadView_->isFolded() ? 0 : static_cast<int>(payWallArr_.size());
}

std::shared_ptr<kit::TableViewCell> ShopPayViewController::cellForRow(kit::TableView& table, kit::IndexPath indexPath) {
    const double width = table.frame().width;
    const int lines = tableHeadView_->isFolded() ? 0 : static_cast<int>(shopPayMArr_.size());
    // Rows below the shown line count in section 0 are order lines; the next row there is the coin
    // row, and section 1 rows are channels.
    if (indexPath.section == 0 && indexPath.row < lines) {
        auto cell = table.dequeueReusableCell<ShopPayCell>(ShopPayCell::identifier);
        if (!cell) cell = std::make_shared<ShopPayCell>(kit::Rect{0, 0, width, scaledNarrow(35)});
        cell->setShopPayCellInfo(shopPayMArr_[static_cast<size_t>(indexPath.row)]);
        return cell;
    }
    if (indexPath.section == 0) {
        auto cell = table.dequeueReusableCell<BalancePayCell>(BalancePayCell::identifier);
        if (!cell) cell = std::make_shared<BalancePayCell>(kit::Rect{0, 0, width, 45});
        // The coin row shows the coins usable now. With a total of 30, a balance of 12 gives 12, a
        // balance of 50 gives 30, and a balance of -5 gives 0.
        cell->setBalancePayCellInfo(isBalancePay_, std::min(split_.totalPay, std::max(storedBalance(), 0)));
        cell->balnaceButton()->onTap =
            kit::weakAction(weakAs<ShopPayViewController>(), &ShopPayViewController::balanceButtonClick);
        return cell;
    }
    auto cell = table.dequeueReusableCell<PayWayCell>(PayWayCell::identifier);
    if (!cell) cell = std::make_shared<PayWayCell>(kit::Rect{0, 0, width, 45});
    // selectIndex_ is passed so the cell can mark whether its row is the chosen channel.
    cell->setShopPayCellInfo(indexPath.row, selectIndex_, payWallArr_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

double ShopPayViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    const int lines = tableHeadView_->isFolded() ? 0 : static_cast<int>(shopPayMArr_.size());
    return indexPath.section == 0 && indexPath.row < lines ? scaledNarrow(35) : 45;
}

double ShopPayViewController::heightForHeader(kit::TableView&, int section) {
    return section == 1 && payWallArr_.empty() ? 0 : 45;
}

std::shared_ptr<kit::View> ShopPayViewController::viewForHeader(kit::TableView&, int section) {
    // Headers are built on every reload, so the split is refreshed here from the current balance
    // before section 1's header shows the channel part.
    recomputeSplit();
    payHeadView_->amountLabel()->setText(kit::format("￥ %d", split_.otherPay));
    return section == 0 ? tableHeadView_ : payHeadView_;
}

void ShopPayViewController::didSelectRow(kit::TableView& table, kit::IndexPath indexPath) {
    // Only channel rows are selectable, and reloading section 1 moves the mark to the new choice.
    if (indexPath.section != 1) return;
    selectIndex_ = indexPath.row;
    table.reloadSections({1});
}
