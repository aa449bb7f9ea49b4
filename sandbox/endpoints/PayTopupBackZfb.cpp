#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The wallet service's notice of a paid top-up order: the coins are added once.
Endpoint payTopupBackZfbEndpoint() {
    return {"PAY_TOPUP_BACK_ZFB",
            {},
            [](const EndpointCall& call) {
                return settledAnswer(readWalletNotice(call.body), [&call](const std::string& order, std::int64_t paid) {
                    return call.state.settleTopUp(order, paid);
                });
            },
            SignedFrom::service};
}

}  // namespace sandbox
