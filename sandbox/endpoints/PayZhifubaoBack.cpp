#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The wallet service's notice of a paid purchase order, signed with the wallet's key.
Endpoint payZhifubaoBackEndpoint() {
    return {"PAY_ZHIFUBAO_BACK",
            {},
            [](const EndpointCall& call) {
                return settledAnswer(readWalletNotice(call.body), [&call](const std::string& order, std::int64_t paid) {
                    return call.state.settleOrder(order, paid);
                });
            },
            SignedFrom::service};
}

}  // namespace sandbox
