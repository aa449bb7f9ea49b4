#pragma once

#include "sandbox/Endpoint.h"
#include "sandbox/endpoints/PaymentNotices.h"

#include <cstdint>
#include <string>
#include <variant>

namespace sandbox {

// A purchase order request `name`, signed over its JSON body (`u_id`, `total_pay`, `balance_pay`
// and the channel part under `channelKey`; amounts as decimal text; `info` lines). The order is
// created and, when the coins cover it, paid at once; otherwise it waits for the channel's notice.
Endpoint purchaseOrderEndpoint(std::string name, std::string channelKey);

// A payment service's notice `name` that an order is paid: `read` checks the service's signature
// and says what was paid, `settle` (the order number, the whole amount paid) settles the order it
// names and answers "" or why it could not. Purchases and top-ups are settled alike.
using NoticeReader = std::variant<PaidNotice, Json> (*)(const Json& notice);
using OrderSettler = std::string (ShopState::*)(const std::string& outTradeNo, std::int64_t paid);
Endpoint paidNoticeEndpoint(std::string name, NoticeReader read, OrderSettler settle);

}  // namespace sandbox
