#include "sandbox/endpoints/OrderAnswers.h"
#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// A purchase order whose channel part is paid through the wallet.
Endpoint payZhifubaoEndpoint() {
    return {"PAY_ZHIFUBAO",
            {"u_id", "total_pay", "balance_pay", "zfb_pay"},
            [](const EndpointCall& call) { return orderAnswer(call, "zfb_pay"); },
            SignedFrom::body};
}

}  // namespace sandbox
