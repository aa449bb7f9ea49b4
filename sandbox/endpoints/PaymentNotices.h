#pragma once

#include "sandbox/SandboxJson.h"

#include <cstdint>
#include <string>
#include <variant>

namespace sandbox {

// What a payment service's notice says was paid, once its signature checks.
struct PaidNotice {
    std::string outTradeNo;
    std::string amount;  // as the service wrote it
};

// The wallet's notice (`out_trade_no`, `total_fee`, `trade_status`, `sign` by the wallet's key)
// and the aggregator's (`transdata` signed by its platform key): what was paid, or the refusal
// to answer with.
std::variant<PaidNotice, Json> readWalletNotice(const Json& notice);
std::variant<PaidNotice, Json> readAggregatorNotice(const Json& notice);

}  // namespace sandbox
