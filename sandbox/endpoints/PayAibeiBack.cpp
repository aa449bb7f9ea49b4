#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The aggregator's notice of a paid purchase order: `transdata` signed with its platform key.
Endpoint payAibeiBackEndpoint() {
    return {"PAY_AIBEI_BACK",
            {},
            [](const EndpointCall& call) {
                return settledAnswer(readAggregatorNotice(call.body),
                                     [&call](const std::string& order, std::int64_t paid) {
                                         return call.state.settleOrder(order, paid);
                                     });
            },
            SignedFrom::service};
}

}  // namespace sandbox
