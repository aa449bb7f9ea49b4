#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// A purchase order whose channel part is paid through the aggregator.
Endpoint payAibeiEndpoint() {
    return {"PAY_AIBEI",
            {"u_id", "total_pay", "balance_pay", "ab_pay"},
            [](const EndpointCall& call) { return orderAnswer(call, "ab_pay"); },
            SignedFrom::body};
}

}  // namespace sandbox
