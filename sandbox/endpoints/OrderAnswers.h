#pragma once

#include "sandbox/Endpoint.h"
#include "sandbox/endpoints/PaymentNotices.h"

#include <cstdint>
#include <functional>
#include <variant>

#include <string>

namespace sandbox {

// The answer of a purchase order request (JSON body: `info` lines, `total_pay`, `balance_pay`,
// the channel part under `channelKey`, `u_id`; amounts as decimal text). The order is created
// and, when the coins cover it, paid at once; otherwise it waits for the channel's notice.
Json orderAnswer(const EndpointCall& call, const std::string& channelKey);

// The answer to a payment service's notice: its refusal, or what `settle` (the order number, the
// whole amount paid) says of the order it names ("" when settled). The notice endpoints of
// purchases and top-ups answer with this.
Json settledAnswer(const std::variant<PaidNotice, Json>& notice,
                   const std::function<std::string(const std::string&, std::int64_t)>& settle);

}  // namespace sandbox
