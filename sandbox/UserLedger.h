#pragma once

#include "sandbox/ShopRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sandbox {

// What the shop keeps of its users besides their balance and purchases: top-up orders and the
// top-ups paid, coins frozen by no-win-no-charge periods, and the delivery state of prizes.
// Part of ShopState, under its lock.
class UserLedger {
public:
    static constexpr const char* waitingState = "待发货";
    static constexpr const char* deliveredState = "已完成";

    const TopUpOrder& addTopUpOrder(TopUpOrder order);
    TopUpOrder* topUpOrder(const std::string& outTradeNo);
    void recordTopUp(TopUp topUp);
    std::vector<const TopUp*> topUpsOf(const std::string& uid) const;  // newest first

    void freeze(FrozenCoins coins);
    std::vector<const FrozenCoins*> frozenOf(const std::string& uid) const;  // newest first
    // Removes the frozen coins due at `nowMs` and answers them.
    std::vector<FrozenCoins> takeDue(std::int64_t nowMs);

    // The delivery state of the prize of period `pnid`: waitingState until set.
    std::string shippingState(const std::string& pnid) const;
    void setShippingState(const std::string& pnid, std::string state);

    void clear();

private:
    std::map<std::string, TopUpOrder> topUpOrders_;
    std::vector<TopUp> topUps_;        // in the order they were paid
    std::vector<FrozenCoins> frozen_;  // in the order they were frozen
    std::map<std::string, std::string> shipping_;
};

}  // namespace sandbox
