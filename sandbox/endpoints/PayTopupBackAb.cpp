#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The aggregator's notice of a paid top-up order: the coins are added once.
Endpoint payTopupBackAbEndpoint() {
    return {"PAY_TOPUP_BACK_AB",
            {},
            [](const EndpointCall& call) {
                return settledAnswer(readAggregatorNotice(call.body),
                                     [&call](const std::string& order, std::int64_t paid) {
                                         return call.state.settleTopUp(order, paid);
                                     });
            },
            SignedFrom::service};
}

}  // namespace sandbox
