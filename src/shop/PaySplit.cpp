/*
 * Computes a PaySplit that pays coins first, capped by the total, or the whole total through the
 * channel.
 */
#include "shop/PaySplit.h"

#include <algorithm>

PaySplit PaySplit::coinsFirst(int total, int balance) {
    // For a total of 50 and a balance of 80, coins are 50 and the channel pays 0; a balance of -5
    // gives coins 0 and a channel part of 50.
    const int coins = std::clamp(balance, 0, std::max(total, 0));
    return {total, coins, total - coins};
}

PaySplit PaySplit::channelOnly(int total) { return {total, 0, total}; }
