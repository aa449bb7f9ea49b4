#include "sandbox/endpoints/ShopEndpoints.h"

namespace sandbox {

// The address the sandbox puts into every record's `detail`.
Endpoint productDetailEndpoint() {
    return {"PRODUCT_DETAIL", {"pn_id", "p_id", "pro_no"}, [](const ReadingCall& call) {
                if (auto error = call.missing({"pn_id", "p_id", "pro_no"})) return *error;
                const Period* period = call.state.period(call.param("pn_id"));
                if (!period || period->pid != call.param("p_id")) return failure("商品不存在");
                return call.answers.detail(*period);
            }};
}

}  // namespace sandbox
