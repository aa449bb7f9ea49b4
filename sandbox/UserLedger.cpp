/*
 * Holds top-up orders keyed by trade number, and keeps top-ups and frozen coins in vectors in the
 * order they were added. Per-user lookups walk those vectors from the end, so they come back
 * newest first. Delivery state is kept per period and falls back to the waiting state. `takeDue`
 * is the only call that removes entries, short of `clear`.
 */
#include "sandbox/UserLedger.h"

#include <algorithm>

namespace sandbox {

namespace {

// The entries of `uid`, newest first.
template <class Record>
std::vector<const Record*> newestOf(const std::vector<Record>& records, const std::string& uid) {
    std::vector<const Record*> found;
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->uid == uid) found.push_back(&*it);
    return found;
}

}  // namespace

const TopUpOrder& UserLedger::addTopUpOrder(TopUpOrder order) {
    // The number is copied first because C++17 evaluates the right side of an assignment before
    // the left, so the map key would be read from the moved-from order. An order with a number
    // already in use replaces the stored one.
    const std::string number = order.outTradeNo;
    return topUpOrders_[number] = std::move(order);
}

TopUpOrder* UserLedger::topUpOrder(const std::string& outTradeNo) {
    const auto found = topUpOrders_.find(outTradeNo);
    return found == topUpOrders_.end() ? nullptr : &found->second;
}

void UserLedger::recordTopUp(TopUp topUp) { topUps_.push_back(std::move(topUp)); }

std::vector<const TopUp*> UserLedger::topUpsOf(const std::string& uid) const { return newestOf(topUps_, uid); }

void UserLedger::freeze(FrozenCoins coins) { frozen_.push_back(std::move(coins)); }

std::vector<const FrozenCoins*> UserLedger::frozenOf(const std::string& uid) const { return newestOf(frozen_, uid); }

// `stable_partition` keeps entries with `unfreezeMs` after `nowMs` at the front and moves the due
// ones behind them, with each group in its original order. For example, with due times 100, 300,
// 200 and `nowMs` 200, the entry for 300 stays and 100 and 200 are returned in that order.
std::vector<FrozenCoins> UserLedger::takeDue(std::int64_t nowMs) {
    std::vector<FrozenCoins> due;
    const auto kept = std::stable_partition(frozen_.begin(), frozen_.end(),
                                            [nowMs](const FrozenCoins& coins) { return coins.unfreezeMs > nowMs; });
    due.assign(kept, frozen_.end());
    frozen_.erase(kept, frozen_.end());
    return due;
}

// An unknown `pnid` yields `waitingState`; looking it up does not add an entry.
std::string UserLedger::shippingState(const std::string& pnid) const {
    const auto found = shipping_.find(pnid);
    return found == shipping_.end() ? waitingState : found->second;
}

void UserLedger::setShippingState(const std::string& pnid, std::string state) { shipping_[pnid] = std::move(state); }

void UserLedger::clear() {
    topUpOrders_.clear();
    topUps_.clear();
    frozen_.clear();
    shipping_.clear();
}

}  // namespace sandbox
