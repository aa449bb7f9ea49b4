#pragma once

#include "sandbox/Endpoint.h"

#include <string>

namespace sandbox {

// The answer of a purchase order request (JSON body: `info` lines, `total_pay`, `balance_pay`,
// the channel part under `channelKey`, `u_id`; amounts as decimal text). The order is created
// and, when the coins cover it, paid at once; otherwise it waits for the channel's notice.
Json orderAnswer(const EndpointCall& call, const std::string& channelKey);

// Settles an order after a payment service's notice; the notice endpoints answer with this.
Json settledAnswer(ShopState& state, const std::string& outTradeNo, const std::string& amount);

}  // namespace sandbox
