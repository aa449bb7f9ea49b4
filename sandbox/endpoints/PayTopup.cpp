/*
 * Creates a top-up order for a number of coins through a payment type; the coins are added when a
 * top-up notice settles the order.
 */
#include "sandbox/Amount.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

namespace {
// The upper bound on coins in one top-up.
constexpr std::int64_t kMaxTopUp = 100000;
}  // namespace

// A top-up order for `money` coins (a positive whole number) paid through `type`.
Endpoint payTopupEndpoint() {
    return {"PAY_TOPUP", {"u_id", "money", "type"}, [](const EndpointCall& call) {
                if (auto error = call.missing({"u_id", "money", "type"})) return *error;
                // Text that does not parse becomes 0, so it fails the range check below with the
                // same message.
                const std::int64_t amount = parseAmount(call.param("money")).value_or(0);
                // The allowed range is 1 to 100000 inclusive.
                if (amount < 1 || amount > kMaxTopUp) return failure("充值金额有误");
                // The payment type is passed through as sent; the state may refuse the order with
                // its own error.
                const auto attempt = call.state.createTopUp(call.param("u_id"), amount, call.param("type"));
                if (!attempt.order) return failure(attempt.error);
                Json answer = success("下单成功");
                answer["out_trade_no"] = attempt.order->outTradeNo;
                answer["name"] = "夺宝币充值";
                answer["description"] = "充值" + std::to_string(amount) + "夺宝币";
                return answer;
            }};
}

}  // namespace sandbox
