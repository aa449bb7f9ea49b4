#pragma once

#include "sandbox/SandboxJson.h"
#include "sandbox/ShopState.h"

#include <map>
#include <string>

namespace sandbox {

// The outside payment services, played by the sandbox for the client's wallet and aggregator
// stand-ins. A service checks the merchant's signature on the order, then does what the state's
// payment script says: for a payment it tells the shop's notify address (over HTTP, as the real
// services do, signed with the service's key) and answers a result signed with that key, which it
// keeps; a replay answers the last kept result again and pays nothing.
//   POST /service/wallet/pay      {order}      -> {result: dictionary or null, return}
//   POST /service/aggregator/pay  {transdata}  -> {status, result}
// Both run without the state's lock held (the notice needs it).
class PaymentServices {
public:
    explicit PaymentServices(ShopState& state) : state_(state) {}

    // `ownBaseUrl` is the sandbox's address; notices go only there.
    Json walletPay(const Json& request, const std::string& ownBaseUrl);
    Json aggregatorPay(const Json& request, const std::string& ownBaseUrl);

    // The text a wallet notice is signed over.
    static std::string walletNoticeText(const Json& notice);
    // `key="value"` fields of a wallet order text.
    static std::map<std::string, std::string> orderFields(const std::string& text);

private:
    Json script();
    // The genuine paid results each service gave ("wallet", "aggregator"), for a replay.
    void keepPaidResult(const char* service, const Json& result);
    Json lastPaidResult(const char* service);  // null when there is none
    // Posts `notice` to `address` when it is a notify address of this sandbox; the answer.
    static Json notify(const std::string& address, const Json& notice, const std::string& ownBaseUrl);

    ShopState& state_;
};

}  // namespace sandbox
