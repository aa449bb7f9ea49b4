// ShopState's top-ups, frozen coins and wins.
#include "sandbox/ShopState.h"

#include <algorithm>

namespace sandbox {

// Checks run in order: the user must exist, the amount must be at least 1, and a payment type must
// be given. The trade number joins "TU", the current milliseconds and a running counter with no
// separator between them. For example, at 5000 ms with counter 3 it is "TU50003".
ShopState::TopUpAttempt ShopState::createTopUp(const std::string& uid, std::int64_t amount, const std::string& type) {
    if (!user(uid)) return {nullptr, "用户不存在"};
    if (amount < 1) return {nullptr, "充值金额有误"};
    if (type.empty()) return {nullptr, "请选择支付方式"};
    TopUpOrder order;
    order.outTradeNo = "TU" + std::to_string(nowMs()) + std::to_string(nextOrderId_++);
    order.uid = uid;
    order.amount = amount;
    order.type = type;
    return {&ledger_.addTopUpOrder(std::move(order)), ""};
}

// The paid sum must equal the order's amount exactly; a larger payment is refused just like a
// smaller one. The order is marked paid only after the coins are added, so a second settlement of
// the same order stops at the already-paid check.
std::string ShopState::settleTopUp(const std::string& outTradeNo, std::int64_t paid) {
    TopUpOrder* order = ledger_.topUpOrder(outTradeNo);
    if (!order) return "订单不存在";
    if (order->paid) return "订单已支付";
    if (paid != order->amount) return "支付金额有误";
    ShopUser* buyer = user(order->uid);
    if (!buyer) return "用户不存在";
    buyer->money += order->amount;
    order->paid = true;
    ledger_.recordTopUp({order->uid, order->amount, order->type, nowMs()});
    return "";
}

// This acts only for periods of products flagged `free`. Each losing user gets one entry with the
// sum of their shares: a buyer of 3 and then 2 shares freezes 5. Purchases with an empty uid and
// users flagged as bots are skipped. Each entry thaws `kFrozenMs` after the announcement.
void ShopState::freezeLosersOf(const Period& period) {
    const Product* owner = product(period.pid);
    if (!owner || !owner->free) return;
    std::map<std::string, std::int64_t> paid;
    for (const Purchase* purchase : purchasesOf(period.pnid))
        if (purchase->uid != period.winnerUid && !purchase->uid.empty()) paid[purchase->uid] += purchase->shares;
    for (const auto& [uid, amount] : paid) {
        const ShopUser* buyer = user(uid);
        if (buyer && !buyer->bot) ledger_.freeze({uid, period.pnid, amount, period.announceMs + kFrozenMs});
    }
}

// `takeDue` removes every entry due by now. The coins of a uid that no longer has a user are
// dropped.
void ShopState::releaseFrozen() {
    for (const FrozenCoins& coins : ledger_.takeDue(nowMs()))
        if (ShopUser* owner = user(coins.uid)) owner->money += coins.amount;
}

// An empty uid returns nothing, so periods with no winner never match. The list stays newest first
// because `closedPeriods` is.
std::vector<const Period*> ShopState::winsOf(const std::string& uid) const {
    std::vector<const Period*> wins;
    if (uid.empty()) return wins;
    for (const Period* period : closedPeriods())
        if (period->winnerUid == uid && isAnnounced(*period)) wins.push_back(period);
    return wins;
}

}  // namespace sandbox
