#pragma once

#include "shop/PaymentKind.h"

#include "kit/foundation/Json.h"

#include <cstddef>
#include <optional>
#include <string>

// The orders handed to the wallet or the aggregator whose result has not come yet. A result
// counts only for an order kept here, and only once: settling takes the order out. Every
// hand-over adds its order, so a result that comes late, after other orders were handed over,
// still finds its own, its kind and what it bought, whatever the cart holds by then. They live in
// the store, since a wallet result may return by address to a client started afresh; beyond a few
// the oldest go, and none outlives a day.
class AwaitedOrders {
public:
    static constexpr std::size_t capacity = 8;
    static constexpr double lifetimeSeconds = 24 * 60 * 60;

    AwaitedOrders() = delete;

    // The order number of an order answer (`out_trade_no`); "" when it has none.
    static std::string orderNumberOf(const kit::Json& orderAnswer);

    struct Settled {
        PaymentKind kind;
        // What a purchase bought (Cart::boughtBy of the lines it ordered); null for a top-up, and
        // for a purchase awaited by a client that did not keep it (its whole cart was the order).
        kit::Json bought;
    };

    // Awaits a result for order `outTradeNo` of `amount` (as handed to the channel), which buys
    // `bought` (null for a top-up). An order without a number is not kept: no result could name it.
    static void await(const std::string& outTradeNo, const std::string& amount, PaymentKind kind,
                      const kit::Json& bought = kit::Json());
    // The awaited order `outTradeNo` when `amount` is the amount it awaits; it is no longer
    // awaited then. Nothing for an order never handed over, settled already or a day old, nor for
    // another amount (the order still waits for its own).
    static std::optional<Settled> settle(const std::string& outTradeNo, const std::string& amount);
};
